-- Parameters of the 10-I print module. Section and key are those the main
-- program writes for the 10-I certificates (no Internet file; copies for the
-- administration always "0"); TIPO_CARACTERES is never written, so its
-- default gives the ordinary run: the data file is in the Windows code page;
-- SOLO_UN_DOC is not written either, so each copy is its own print job.
-- COP_INT is read for its leading number (none: no copy), so any text passes.
INSERT INTO MI_PARAMETROS (SECUENCIA, NOMBRE, SECCION_INI, ENTRADA_INI, VALOR_DEFECTO, OBLIGATORIO, TIPO_DATO, TIPO_CONTROL_PANTALLA, DESCRIPCION) VALUES
  (1,  'F_DATOS',         'Parametros', 'FICHERODATOS',         '',           'S', 'TXT', 'SFC', 'Fichero de datos'),
  (2,  'F_ERRORES',       'Parametros', 'FICHEROERRORES',       '',           'S', 'TXT', 'SFC', 'Fichero de errores'),
  (3,  'COP_INT',         'Parametros', 'COPIASINTERESADO',     '0',          'N', 'TXT', '',    'Copias para el interesado'),
  (4,  'COP_ADM',         'Parametros', 'COPIASADMINISTRACION', '0',          'N', 'NUM', '',    'Copias para la Administración'),
  (5,  'IMPRESORA',       'Parametros', 'IMPRESORA',            '$(PRINTER)', 'N', 'TXT', 'PRI', 'Impresora'),
  (6,  'IDIOMA',          'Parametros', 'IDIOMA',               'C',          'S', 'TXT', '',    'Idioma (C/E)'),
  (7,  'PREVISUALIZAR',   'Parametros', 'PREVISUALIZAR',        'N',          'N', 'TXT', '',    'Previsualizar antes de imprimir (S/N)'),
  (8,  'F_PDF',           'Parametros', 'FicheroPDF',           '',           'N', 'TXT', 'SFC', 'Fichero PDF'),
  (9,  'TIPO_CARACTERES', 'Parametros', 'TIPO_CARACTERES',      'ANSI',       'N', 'TXT', '',    'Juego de caracteres del fichero de datos'),
  (10, 'SOLO_UN_DOC',     'Parametros', 'SOLO_UN_DOC',          'N',          'N', 'TXT', '',    'Todas las copias en un solo trabajo (X)');
