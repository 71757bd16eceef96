-- A print module's own tables: its parameters, messages and objects (.read
-- by TRV180R15.MDB, MI115/TRV115R16.MDB and TRV10IR15.MDB).

-- Parameters of the print module, each read from the key the main program
-- writes into the parameter file; the ones it never writes take their
-- default.
CREATE TABLE MI_PARAMETROS (
  SECUENCIA             INTEGER NOT NULL PRIMARY KEY,
  NOMBRE                TEXT    NOT NULL UNIQUE CHECK (upper(trim(NOMBRE)) <> 'ZKQ'),
  SECCION_INI           TEXT    NOT NULL,
  ENTRADA_INI           TEXT    NOT NULL,
  VALOR_DEFECTO         TEXT,
  OBLIGATORIO           TEXT    NOT NULL CHECK (OBLIGATORIO IN ('S', 'N')),
  TIPO_DATO             TEXT    NOT NULL CHECK (TIPO_DATO IN ('TXT', 'NUM')),
  TIPO_CONTROL_PANTALLA TEXT,
  DESCRIPCION           TEXT,
  UNIQUE (SECCION_INI, ENTRADA_INI)
);

-- Messages of the print module: findings, progress lines, titles and texts.
CREATE TABLE MI_MENSAJES (
  TIPO    TEXT NOT NULL CHECK (TIPO IN ('GRV', 'AVI', 'MEN')),
  CODIGO  TEXT NOT NULL,
  DES_CAS TEXT NOT NULL,
  DES_EUS TEXT NOT NULL,
  PRIMARY KEY (TIPO, CODIGO)
);

-- Object definitions of the print module, read by the same object manager
-- as OBJETOS and so with the same columns; its objects are the module's
-- own, not the main program's.
CREATE TABLE MI_OBJETOS (
  OBJETO               TEXT    NOT NULL,
  ORDEN                INTEGER NOT NULL,
  CAMPO                TEXT    NOT NULL,
  NUM                  INTEGER,
  LON_EXT              INTEGER,
  LON_SAL              INTEGER,
  DECIMALES            INTEGER,
  CONTADOR             INTEGER,
  CONTADOR_ALTERNATIVO INTEGER,
  TIPO                 TEXT    NOT NULL CHECK (TIPO IN ('STR', 'LNG', 'CUR', 'BOO')),
  TIPO_DATO            TEXT    NOT NULL,
  TIPO_EXT             TEXT,
  TIPO_SAL             TEXT,
  MODALIDAD            TEXT,
  TAG                  TEXT,
  OBLIGATORIO          TEXT,
  ADMITE_NEG           TEXT,
  DES_CAS              TEXT,
  DES_EUS              TEXT,
  VAL_DEF              TEXT,
  PARTIDA              INTEGER,
  SUBPARTIDA           TEXT,
  VAR_XML              TEXT,
  PRIMARY KEY (OBJETO, CAMPO),
  UNIQUE (OBJETO, ORDEN)
);
