-- Form-115 definition database (exercise 2016): what the main program
-- reads of it now, the record formats of the form-115 data file.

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

-- Record format of the print module's error file; the same rows as in the
-- form-180 definition database, whose copy the main program reads.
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
