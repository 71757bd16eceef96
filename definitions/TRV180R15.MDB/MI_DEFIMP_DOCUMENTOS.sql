-- Print layout of document "180": its one registered mark, NET (S: Internet outputs, N: paper copies).
INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES
('180', 'Modelo 180. Resumen anual', '180 eredua. Urteko laburpena', 'NET');
