-- Header records of the saved-document container. Each record begins with
-- its own name in a three-character field that identifies it. Sizes take
-- ten digits (any file below 10 GB), counts six; a page code takes 40
-- characters and a variable the rest of its line.
INSERT INTO FORMATO_ZKQ (REGISTRO, ORDEN, CAMPO, TIPO, LONGITUD, VAL_DEFECTO, DEFINE_REG) VALUES
('CAW', 1, 'REGISTRO', 'TXT', 3, 'CAW', 'S'),
('CAW', 2, 'COD_WMF', 'TXT', 40, NULL, 'N'),
('CAW', 3, 'LON_WMF', 'NUM', 10, NULL, 'N'),
('CF1', 1, 'REGISTRO', 'TXT', 3, 'CF1', 'S'),
('CF1', 2, 'NUM_WMF', 'NUM', 6, NULL, 'N'),
('CF1', 3, 'LONG_RIM', 'NUM', 10, NULL, 'N'),
('CF1', 4, 'NUM_RIM', 'NUM', 6, NULL, 'N'),
('CF1', 5, 'NUM_VARS', 'NUM', 6, NULL, 'N'),
('CF2', 1, 'REGISTRO', 'TXT', 3, 'CF2', 'S'),
('CF2', 2, 'LON_XML', 'NUM', 10, NULL, 'N'),
('CF2', 3, 'NUM_VARS', 'NUM', 6, NULL, 'N'),
('DEF', 1, 'REGISTRO', 'TXT', 3, 'DEF', 'S'),
('DEF', 2, 'TIPO', 'TXT', 3, NULL, 'N'),
('DEF', 3, 'SUBTIPO', 'TXT', 10, NULL, 'N'),
('VR:', 1, 'REGISTRO', 'TXT', 3, 'VR:', 'S'),
('VR:', 2, 'VARIABLE', 'TXT', 0, NULL, 'N');
