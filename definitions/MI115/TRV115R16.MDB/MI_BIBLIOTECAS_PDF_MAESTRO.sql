-- The template library of the PDF road, written beside the module at build time from _WMF/.
INSERT INTO MI_BIBLIOTECAS_PDF_MAESTRO (CODIGO, DESCRIPCION, BIBLIOTECA_PDF, DESA_CARPETA_BIBLIOTECA_PDF) VALUES
('KWP11516', 'Modelo 115', 'KWP11516.PDF', '');
