-- The only page of document "10I", with its background per language (SVG
-- sources in definitions/TRV10IR15.MDB/_WMF, copied to the module's "_WMF"
-- folder; the PDF road takes the same pages from library "KWP10I15"). The
-- page is vital: it prints whatever values the certificate holds.
INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ORDEN, ID_PAGINA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, NUM_HOJA, ID_PAG_FTO_COMUN, ANEXO, ESPECIAL, VITAL, ORIENTACION, TAG, INICIO_DECLARACION, MARCAS) VALUES
('10I', 1, '10I01', 'Certificado de retenciones (10-I)', 'Atxikipenen ziurtagiria (10-I)', '10I01C.SVG', '10I01E.SVG', '1', '', '', '', 'S', 'V', '', 'S', '');
