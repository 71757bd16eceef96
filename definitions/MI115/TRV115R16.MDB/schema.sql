-- Form-115 definition database (exercise 2016): the record formats of the
-- form-115 data file, which the main program writes and the form-115 print
-- module KWP11516 reads, and the print module's own tables (parameters,
-- messages, objects, the formats of its outputs and its print layouts).

.read comun/formatos_modulo.sql

-- The form-115 print module's parameters, messages and objects (DECLARANTE,
-- DEC115, OTROS, XMLIMP).
.read comun/modulo.sql

-- The PDF417 data of a return (rows come with the PDF417 step) and the
-- element definitions of the Internet file (rows come with the Internet file).
.read comun/formato_pdf.sql

CREATE TABLE MI_FORMATO_XML (
  TIPO_REG   TEXT    NOT NULL,
  ORDEN      INTEGER NOT NULL,
  NOMBRE     TEXT    NOT NULL,
  CONTADOR   TEXT,
  VALOR      TEXT,
  OBJETO     TEXT,
  PROPIEDAD  TEXT,
  TRATABLE   TEXT,
  IMPRIMIBLE TEXT,
  TIPO_DATO  TEXT,
  LONGITUD   TEXT,
  TABLA      TEXT,
  FTO        TEXT,
  BILING     TEXT,
  GENERABLE  TEXT,
  PRIMARY KEY (TIPO_REG, ORDEN)
);

-- Print layouts of the form-115 forms (document "115"); their rows come with
-- the printed copies.
.read comun/maquetas.sql

CREATE TABLE "PARTIDAS MAESTRO" (CONTADOR INTEGER, PARTIDA INTEGER, TIPO TEXT);
CREATE TABLE MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA TEXT, NUM_PAGINA INTEGER, FICHERO_WMF TEXT);

.read comun/presentacion.sql

-- What the letters may name (the rectification letter reads them here).
.read comun/escritos.sql
