-- Definition database of the attached-documents module (\_AN\ANR15.MDB):
-- object definitions, SQL connections, messages, screens, print layouts and
-- the period list of its letters. Same table layouts as the form-180
-- definition database, so the same managers read it.
.read comun/objetos.sql

-- Periods a letter can name: VALOR "0" the year, a number above 0 a
-- quarter, any other text a month; ORDEN is what a letter stores.
CREATE TABLE LISTA_PERIODOS (
  ORDEN  INTEGER NOT NULL PRIMARY KEY,
  VALOR  TEXT    NOT NULL,
  TXTCAS TEXT    NOT NULL,
  TXTEUS TEXT    NOT NULL
);

-- Screens of the letter windows.
.read comun/pantallas.sql

-- Print layouts of the letters (documents "REQ", "REC", "REP").
.read comun/maquetas.sql

CREATE TABLE "PARTIDAS MAESTRO" (CONTADOR INTEGER PRIMARY KEY, PARTIDA INTEGER, TIPO TEXT);
CREATE TABLE MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA TEXT, NUM_PAGINA INTEGER, FICHERO_WMF TEXT,
  PRIMARY KEY (BIBLIOTECA, NUM_PAGINA));
