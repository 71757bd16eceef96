-- The record formats a print module reads (.read by TRV180R15.MDB,
-- MI115/TRV115R16.MDB and TRV10IR15.MDB).

-- Record formats of the data file: one row per field, or per declaration
-- of a repeated table (CONTADOR "TAB").
CREATE TABLE MI_FORMATO_ENTRADA (
  TIPO_REG    TEXT    NOT NULL,
  ORDEN       INTEGER NOT NULL,
  NOMBRE      TEXT    NOT NULL,
  TIPO_DATO   TEXT    NOT NULL,
  LONGITUD    INTEGER NOT NULL,
  CONTADOR    TEXT,
  DEFINE_REG  TEXT,
  VAL_DEF     TEXT,
  DESCRIPCION TEXT,
  OBJETO      TEXT,
  PROPIEDAD   TEXT,
  TIPO_VISOR  TEXT,
  OBLIGATORIO TEXT,
  PRIMARY KEY (TIPO_REG, ORDEN),
  UNIQUE (TIPO_REG, NOMBRE)
);

-- Record format of the print modules' error file: the same rows in every
-- database, the form-180 one's being the copy the main program reads.
CREATE TABLE MI_FORMATO_LOG (
  TIPO_REG    TEXT    NOT NULL,
  ORDEN       INTEGER NOT NULL,
  NOMBRE      TEXT    NOT NULL,
  TIPO_DATO   TEXT    NOT NULL,
  LONGITUD    INTEGER NOT NULL,
  CONTADOR    TEXT,
  DEFINE_REG  TEXT,
  VAL_DEF     TEXT,
  DESCRIPCION TEXT,
  OBJETO      TEXT,
  PROPIEDAD   TEXT,
  TIPO_VISOR  TEXT,
  OBLIGATORIO TEXT,
  PRIMARY KEY (TIPO_REG, ORDEN),
  UNIQUE (TIPO_REG, NOMBRE)
);
