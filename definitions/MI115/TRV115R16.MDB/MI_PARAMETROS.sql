-- Parameters of the form-115 print module. Section and key are those the main
-- program writes for form 115; TIPO_CARACTERES and SOLO_UN_DOC are never
-- written, so their defaults give the ordinary run: the data file is already
-- in the Windows code page and each copy is its own printer job.
INSERT INTO MI_PARAMETROS (SECUENCIA, NOMBRE, SECCION_INI, ENTRADA_INI, VALOR_DEFECTO, OBLIGATORIO, TIPO_DATO, TIPO_CONTROL_PANTALLA, DESCRIPCION) VALUES
  (1,  'F_DATOS',         'Parametros', 'FICHERODATOS',         '',           'S', 'TXT', 'SFC', 'Fichero de datos'),
  (2,  'F_ERRORES',       'Parametros', 'FICHEROERRORES',       '',           'S', 'TXT', 'SFC', 'Fichero de errores'),
  (3,  'F_INTERNET',      'Parametros', 'FICHEROINTERNET',      '',           'N', 'TXT', 'SFC', 'Fichero para Internet'),
  (4,  'COP_INT',         'Parametros', 'COPIASINTERESADO',     '0',          'N', 'NUM', '',    'Copias para el interesado'),
  (5,  'COP_ADM',         'Parametros', 'COPIASADMINISTRACION', '0',          'N', 'NUM', '',    'Copias para la Administración'),
  (6,  'IMPRESORA',       'Parametros', 'IMPRESORA',            '$(PRINTER)', 'N', 'TXT', 'PRI', 'Impresora'),
  (7,  'IDIOMA',          'Parametros', 'IDIOMA',               'C',          'S', 'TXT', '',    'Idioma (C/E)'),
  (8,  'PREVISUALIZAR',   'Parametros', 'PREVISUALIZAR',        'N',          'N', 'TXT', '',    'Previsualizar antes de imprimir (S/N)'),
  (9,  'F_PDF',           'Parametros', 'FicheroPDF',           '',           'N', 'TXT', 'SFC', 'Fichero PDF'),
  (10, 'TIPO_ORIGEN',     'Parametros', 'TIPO_ORIGEN',          'I',          'N', 'TXT', '',    'Origen del programa'),
  (11, 'TIPO_CARACTERES', 'Parametros', 'TIPO_CARACTERES',      'ANSI',       'N', 'TXT', '',    'Juego de caracteres del fichero de datos'),
  (12, 'SOLO_UN_DOC',     'Parametros', 'SOLO_UN_DOC',          'N',          'N', 'TXT', '',    'Todas las copias en un solo trabajo (X)');
