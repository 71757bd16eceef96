-- The three letters' print documents, named by the letter classes.
INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES
('REC', 'Escrito de rectificación', 'Zuzenketa-idazkia', ''),
('REP', 'Recurso de reposición', 'Berraztertzeko errekurtsoa', ''),
('REQ', 'Contestación a requerimiento', 'Errekerimenduari erantzuna', '');
