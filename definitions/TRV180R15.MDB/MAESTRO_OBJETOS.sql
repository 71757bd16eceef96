INSERT INTO MAESTRO_OBJETOS (OBJETO, DES_CAS, DES_EUS, ORDEN) VALUES
('CONSULTA_PER', 'Consulta de perceptores', 'Hartzaileen kontsulta', 12),
('DECLARANTE', 'Declarante', 'Aitortzailea', 3),
('DEC_10I', 'Certificado 10-I', '10-I ziurtagiria', 8),
('DEC_115', 'Declaración del modelo 115', '115 ereduaren aitorpena', 6),
('DEC_180', 'Resumen anual del modelo 180', '180 ereduaren urteko laburpena', 4),
('LST01_ITEM', 'Lista de declarantes', 'Aitortzaileen zerrenda', 9),
('LST02_ITEM', 'Lista de declaraciones', 'Aitorpenen zerrenda', 10),
('LST03_ITEM', 'Lista de perceptores', 'Hartzaileen zerrenda', 11),
('OTROS', 'Datos generales de la presentación', 'Aurkezpenaren datu orokorrak', 2),
('OTROS_115', 'Datos generales de la presentación del modelo 115', '115 ereduaren aurkezpenaren datu orokorrak', 7),
('PERCEPTOR', 'Perceptor', 'Hartzailea', 5),
('PRESENTADOR', 'Presentador', 'Aurkezlea', 1);
