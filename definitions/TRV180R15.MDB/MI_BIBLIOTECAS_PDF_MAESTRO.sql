-- Template library of the PDF road: written at build time from the backgrounds of _WMF/ into <module>/_PDF/KW15.PDF.
INSERT INTO MI_BIBLIOTECAS_PDF_MAESTRO (CODIGO, DESCRIPCION, BIBLIOTECA_PDF, DESA_CARPETA_BIBLIOTECA_PDF) VALUES
('KW15', 'Modelo 180', 'KW15.PDF', '_PDF');
