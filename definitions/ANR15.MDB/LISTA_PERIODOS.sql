-- Quarters (VALOR 1-4), months (VALOR M01-M12) and the whole year (VALOR 0).
INSERT INTO LISTA_PERIODOS (ORDEN, VALOR, TXTCAS, TXTEUS) VALUES
(1, '1', '1º trimestre', '1. hiruhilekoa'),
(2, '2', '2º trimestre', '2. hiruhilekoa'),
(3, '3', '3º trimestre', '3. hiruhilekoa'),
(4, '4', '4º trimestre', '4. hiruhilekoa'),
(5, 'M01', 'Enero', 'Urtarrila'),
(6, 'M02', 'Febrero', 'Otsaila'),
(7, 'M03', 'Marzo', 'Martxoa'),
(8, 'M04', 'Abril', 'Apirila'),
(9, 'M05', 'Mayo', 'Maiatza'),
(10, 'M06', 'Junio', 'Ekaina'),
(11, 'M07', 'Julio', 'Uztaila'),
(12, 'M08', 'Agosto', 'Abuztua'),
(13, 'M09', 'Septiembre', 'Iraila'),
(14, 'M10', 'Octubre', 'Urria'),
(15, 'M11', 'Noviembre', 'Azaroa'),
(16, 'M12', 'Diciembre', 'Abendua'),
(17, '0', 'Anual', 'Urtekoa');
