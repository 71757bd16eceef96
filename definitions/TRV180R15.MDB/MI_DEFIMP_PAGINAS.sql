-- Pages of document "180" (backgrounds in _WMF/, one per language). TAG: PRES presenter, DEC declarant, ANEXO additional recipients, ETQ label, PDF PDF417 symbols (three to a page, 18005 then 18009 and 18010, which print only when one of their symbols is set), NET Internet summary sheet.
INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ORDEN, ID_PAGINA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, NUM_HOJA, ID_PAG_FTO_COMUN, ANEXO, ESPECIAL, VITAL, ORIENTACION, TAG, INICIO_DECLARACION, MARCAS) VALUES
('180', 10, '18001', 'Hoja del presentador', 'Aurkezlearen orria', '18001C.SVG', '18001E.SVG', '18001', NULL, '', NULL, 'N', 'V', 'PRES', '', 'NET=N'),
('180', 20, '18002', 'Declarante y relación de perceptores', 'Aitortzailea eta hartzaileen zerrenda', '18002C.SVG', '18002E.SVG', '18002', NULL, '', NULL, 'N', 'V', 'DEC', 'S', 'NET=N'),
('180', 30, '18003', 'Hoja adicional de perceptores', 'Hartzaileen orri gehigarria', '18003C.SVG', '18003E.SVG', '18003', NULL, 'A', NULL, 'N', 'V', 'ANEXO', '', 'NET=N'),
('180', 40, '18004', 'Etiqueta del soporte', 'Euskarriaren etiketa', '18004C.SVG', '18004E.SVG', '18004', NULL, '', NULL, 'N', 'V', 'ETQ', '', 'NET=N'),
('180', 50, '18005', 'Códigos PDF417 de la declaración (1 a 3)', 'Aitorpenaren PDF417 kodeak (1etik 3ra)', '18005C.SVG', '18005E.SVG', '18005', NULL, '', NULL, 'N', 'V', 'PDF', '', 'NET=N'),
('180', 52, '18009', 'Códigos PDF417 de la declaración (4 a 6)', 'Aitorpenaren PDF417 kodeak (4tik 6ra)', '18009C.SVG', '18009E.SVG', '18009', NULL, '', NULL, 'N', 'V', 'PDF', '', 'NET=N'),
('180', 54, '18010', 'Códigos PDF417 de la declaración (7 y 8)', 'Aitorpenaren PDF417 kodeak (7 eta 8)', '18010C.SVG', '18010E.SVG', '18010', NULL, '', NULL, 'N', 'V', 'PDF', '', 'NET=N'),
('180', 60, '18006', 'Presentación por Internet. Presentador', 'Interneteko aurkezpena. Aurkezlea', '18006C.SVG', '18006E.SVG', '18006', NULL, '', NULL, 'N', 'V', 'PRES', '', 'NET=S'),
('180', 70, '18007', 'Presentación por Internet. Declarante', 'Interneteko aurkezpena. Aitortzailea', '18007C.SVG', '18007E.SVG', '18007', NULL, '', NULL, 'N', 'V', 'DEC', '', 'NET=S'),
('180', 80, '18008', 'Hoja resumen de la presentación por Internet', 'Interneteko aurkezpenaren laburpen-orria', '18008C.SVG', '18008E.SVG', '18008', NULL, '', NULL, 'N', 'V', 'NET', '', 'NET=N');
