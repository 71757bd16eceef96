-- Pages of the template library KW15, numbered without gaps: page n is drawn from background FICHERO_WMF.
INSERT INTO MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA, NUM_PAGINA, FICHERO_WMF) VALUES
('KW15', 1, '18001C.SVG'),
('KW15', 2, '18001E.SVG'),
('KW15', 3, '18002C.SVG'),
('KW15', 4, '18002E.SVG'),
('KW15', 5, '18003C.SVG'),
('KW15', 6, '18003E.SVG'),
('KW15', 7, '18004C.SVG'),
('KW15', 8, '18004E.SVG'),
('KW15', 9, '18005C.SVG'),
('KW15', 10, '18005E.SVG'),
('KW15', 11, '18006C.SVG'),
('KW15', 12, '18006E.SVG'),
('KW15', 13, '18007C.SVG'),
('KW15', 14, '18007E.SVG'),
('KW15', 15, '18008C.SVG'),
('KW15', 16, '18008E.SVG');
