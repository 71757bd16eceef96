-- Period texts of the attached-documents letters (the module's own period list).
INSERT INTO DA_LISTA_PERIODOS (ORDEN, TXTCAS, TXTEUS) VALUES
(1, '1º trimestre', '1. hiruhilekoa'),
(2, '2º trimestre', '2. hiruhilekoa'),
(3, '3º trimestre', '3. hiruhilekoa'),
(4, '4º trimestre', '4. hiruhilekoa'),
(5, 'Enero', 'Urtarrila'),
(6, 'Febrero', 'Otsaila'),
(7, 'Marzo', 'Martxoa'),
(8, 'Abril', 'Apirila'),
(9, 'Mayo', 'Maiatza'),
(10, 'Junio', 'Ekaina'),
(11, 'Julio', 'Uztaila'),
(12, 'Agosto', 'Abuztua'),
(13, 'Septiembre', 'Iraila'),
(14, 'Octubre', 'Urria'),
(15, 'Noviembre', 'Azaroa'),
(16, 'Diciembre', 'Abendua'),
(17, 'Anual', 'Urtekoa');
