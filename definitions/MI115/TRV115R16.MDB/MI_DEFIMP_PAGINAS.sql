-- Pages of document "115". Marks: ADM=S puts a page on the administration's copy; NET=N on the
-- interested party's printed copy, NET=S on the copy an Internet run writes, any other value on
-- neither (the Internet summary sheet, whose pages are chosen by ESPECIAL: I one return, C and L
-- several, 11507 the list's continuation). Backgrounds: _WMF/<page>C.SVG and <page>E.SVG.
INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ORDEN, ID_PAGINA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, NUM_HOJA, ID_PAG_FTO_COMUN, ANEXO, ESPECIAL, VITAL, ORIENTACION, TAG, INICIO_DECLARACION, MARCAS) VALUES
('115', 1, '11501', 'Declaración-liquidación', 'Aitorpen-likidazioa', '11501C.SVG', '11501E.SVG', '11501', NULL, '', '', 'S', 'V', 'DEC', 'S', 'ADM=S,NET=N'),
('115', 2, '11505', 'Carta de pago', 'Ordainketa-gutuna', '11505C.SVG', '11505E.SVG', '11505', NULL, '', '', 'N', 'V', 'PAGO', '', 'ADM=S,NET=N'),
('115', 3, '11506', 'Declaración-liquidación (Internet)', 'Aitorpen-likidazioa (Internet)', '11506C.SVG', '11506E.SVG', '11506', NULL, '', '', 'S', 'V', 'DEC', '', 'ADM=N,NET=S'),
('115', 4, '11502', 'Hoja resumen de Internet (una declaración)', 'Interneteko laburpen-orria (aitorpen bat)', '11502C.SVG', '11502E.SVG', '11502', NULL, '', 'I', 'S', 'V', 'NET', '', 'ADM=N,NET=-'),
('115', 5, '11503', 'Hoja resumen de Internet (varias declaraciones)', 'Interneteko laburpen-orria (zenbait aitorpen)', '11503C.SVG', '11503E.SVG', '11503', NULL, '', 'C', 'S', 'V', 'NET', '', 'ADM=N,NET=-'),
('115', 6, '11504', 'Relación de declaraciones de Internet', 'Interneteko aitorpenen zerrenda', '11504C.SVG', '11504E.SVG', '11504', NULL, '', 'L', 'S', 'V', 'NET', '', 'ADM=N,NET=-'),
('115', 7, '11507', 'Relación de declaraciones de Internet (continuación)', 'Interneteko aitorpenen zerrenda (jarraipena)', '11507C.SVG', '11507E.SVG', '11507', NULL, 'A', '', 'N', 'V', 'NET', '', 'ADM=N,NET=-');
