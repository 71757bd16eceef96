-- The template library of the PDF road: page n of KWP10I15.PDF (written
-- beside the module at build time from the same SVG backgrounds) is the
-- background numbered n here.
INSERT INTO MI_BIBLIOTECAS_PDF_MAESTRO (CODIGO, DESCRIPCION, BIBLIOTECA_PDF, DESA_CARPETA_BIBLIOTECA_PDF) VALUES
('KWP10I15', 'Certificado de retenciones (10-I)', 'KWP10I15.PDF', '');
INSERT INTO MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA, NUM_PAGINA, FICHERO_WMF) VALUES
('KWP10I15', 1, '10I01C.SVG'),
('KWP10I15', 2, '10I01E.SVG');
