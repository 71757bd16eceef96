-- The 10-I certificate: one document, no page marks (every copy is the
-- interested party's and carries the only page).
INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES
('10I', 'Certificado de retenciones e ingresos a cuenta (10-I)', 'Atxikipenen eta konturako sarreren ziurtagiria (10-I)', '');
