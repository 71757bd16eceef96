-- Object definitions, SQL mapping and messages, read by the same managers
-- in the main program and in the attached-documents module (.read by
-- TRV180R15.MDB and ANR15.MDB).

-- Object definitions: one row per property of an object.
CREATE TABLE OBJETOS (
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

-- SQL mapping: one row per mapped column of a table of a connection.
CREATE TABLE INTERFACES_BAS (
  CONEXION  TEXT NOT NULL,
  TABLA     TEXT NOT NULL,
  CAMPO     TEXT NOT NULL,
  CLAVE     TEXT NOT NULL CHECK (CLAVE IN ('S', 'N')),
  OBJETO    TEXT NOT NULL,
  PROPIEDAD TEXT NOT NULL,
  TIPO_BAS  TEXT NOT NULL CHECK (TIPO_BAS IN ('TXT', 'NUM', 'FEC')),
  PRIMARY KEY (CONEXION, TABLA, CAMPO)
);

-- Bilingual messages by group and number.
CREATE TABLE MENSAJES (
  OBJETO  TEXT    NOT NULL,
  CODIGO  INTEGER NOT NULL,
  TXT_CAS TEXT    NOT NULL,
  TXT_EUS TEXT    NOT NULL,
  PRIMARY KEY (OBJETO, CODIGO)
);
