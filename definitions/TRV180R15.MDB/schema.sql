-- Form-180 definition database of the main program: object definitions,
-- SQL mappings, messages, findings, record formats, code lists, list
-- columns, query screens and screen definitions. Every reader takes values
-- as text, so numbers are INTEGER only where no text ever stands.

.read comun/objetos.sql

-- Names of the objects that findings refer to.
CREATE TABLE MAESTRO_OBJETOS (
  OBJETO  TEXT    NOT NULL PRIMARY KEY,
  DES_CAS TEXT    NOT NULL,
  DES_EUS TEXT    NOT NULL,
  ORDEN   INTEGER NOT NULL
);

-- Findings of the validation rules.
CREATE TABLE LISTA_ERRORES (
  CODIGO  INTEGER NOT NULL PRIMARY KEY,
  TXT_CAS TEXT    NOT NULL,
  TXT_EUS TEXT    NOT NULL,
  TIPO    TEXT    NOT NULL CHECK (TIPO IN ('GRAVE', 'AVISO', 'MENSAJE')),
  ORDEN   INTEGER NOT NULL
);

.read comun/formatos_modulo.sql

-- Code lists.
CREATE TABLE LISTA_SIGLAS (
  CODIGO  TEXT NOT NULL PRIMARY KEY,
  TXT_CAS TEXT NOT NULL,
  TXT_EUS TEXT NOT NULL
);

CREATE TABLE LISTA_PROVINCIAS (
  CODIGO  INTEGER NOT NULL PRIMARY KEY,
  TXT_CAS TEXT    NOT NULL,
  TXT_EUS TEXT    NOT NULL
);

-- Municipalities of the home province, numbered by CONTADOR.
CREATE TABLE LISTA_MUNICIPIOS (
  CONTADOR      INTEGER NOT NULL PRIMARY KEY,
  COD_PROVINCIA INTEGER NOT NULL,
  COD_MUNICIPIO INTEGER NOT NULL,
  TXT_CAS       TEXT    NOT NULL,
  TXT_EUS       TEXT    NOT NULL,
  UNIQUE (COD_PROVINCIA, COD_MUNICIPIO)
);

-- No index on CODIGO: the code lists read this table without ORDER BY and
-- rely on rows coming in ORDEN order, which an index on CODIGO would change
-- (the code-list loader itself refuses a repeated code).
CREATE TABLE LISTA_PERIODOS (
  ORDEN   INTEGER NOT NULL PRIMARY KEY,
  CODIGO  TEXT    NOT NULL,
  TXT_CAS TEXT    NOT NULL,
  TXT_EUS TEXT    NOT NULL,
  DIAS    INTEGER NOT NULL,
  MESINI  INTEGER NOT NULL,
  MESFIN  INTEGER NOT NULL
);

CREATE TABLE LISTA_MESES (
  CODIGO  TEXT NOT NULL PRIMARY KEY,
  TXT_CAS TEXT NOT NULL,
  TXT_EUS TEXT NOT NULL
);

CREATE TABLE LISTA_MODALIDAD (
  CODIGO  INTEGER NOT NULL PRIMARY KEY,
  DES_CAS TEXT    NOT NULL,
  DES_EUS TEXT    NOT NULL
);

-- Street types: CODIGO orders them ("001" ...), TVIAN is the code shown.
CREATE TABLE LISTA_TIPO_VIA (
  CODIGO  TEXT NOT NULL PRIMARY KEY,
  TVIAN   TEXT NOT NULL UNIQUE,
  TXT_CAS TEXT NOT NULL,
  TXT_EUS TEXT NOT NULL
);

CREATE TABLE LISTA_SITUACION (
  CODIGO  TEXT NOT NULL PRIMARY KEY,
  TXT_CAS TEXT NOT NULL,
  TXT_EUS TEXT NOT NULL
);

CREATE TABLE LISTA_PROV_SIT_INM_2 (
  CODIGO  TEXT NOT NULL PRIMARY KEY,
  TXT_CAS TEXT NOT NULL,
  TXT_EUS TEXT NOT NULL
);

CREATE TABLE LISTA_MUNICIPIOS_ESP (
  COD_PROVINCIA INTEGER NOT NULL,
  COD_MUNICIPIO INTEGER NOT NULL,
  TXT_CAS       TEXT    NOT NULL,
  TXT_EUS       TEXT    NOT NULL,
  PRIMARY KEY (COD_PROVINCIA, COD_MUNICIPIO)
);

-- Columns of the record lists.
CREATE TABLE DefGListas (
  dgNombre        TEXT    NOT NULL,
  dgPosicion      INTEGER NOT NULL,
  dgOrigenDato    TEXT,
  dgTabla         TEXT,
  dgTipoDato      TEXT,
  dgClave         TEXT,
  dgMaxLong       INTEGER,
  dgAlineacion    TEXT,
  dgTextoCAS      TEXT,
  dgTextoEUS      TEXT,
  dgAncho         INTEGER,
  dgModulo        TEXT,
  dgIndexEtiqueta INTEGER,
  PRIMARY KEY (dgNombre, dgPosicion)
);

-- Query screens: selection fields and output columns.
CREATE TABLE CONSULTA_CAMPOS_SELECCION (
  NOMBRE_PANTALLA TEXT    NOT NULL,
  NOMBRE_BD       TEXT    NOT NULL,
  DESCRIPCION     TEXT,
  TIPO_DATO_BD    TEXT    NOT NULL CHECK (TIPO_DATO_BD IN ('TXT', 'FEC', 'IMP', 'CUR4', 'NUM')),
  INDICE          INTEGER NOT NULL,
  ESPECIAL        TEXT,
  OPERADOR        TEXT    NOT NULL,
  PRIMARY KEY (NOMBRE_PANTALLA, INDICE)
);

CREATE TABLE CONSULTA_CAMPOS_SALIDA (
  NOMBRE_PANTALLA TEXT    NOT NULL,
  NOMBRE_BD       TEXT    NOT NULL,
  DES_CAS         TEXT,
  DES_CAS_ABR     TEXT,
  DES_EUS         TEXT,
  DES_EUS_ABR     TEXT,
  ALINEACION      TEXT,
  LONGITUD        INTEGER,
  TIPO_DATO       TEXT,
  ANCHURA_PAN     INTEGER,
  ANCHURA_IMP     INTEGER,
  TOTALIZAR       TEXT,
  INVISIBLE       TEXT,
  ORDEN           INTEGER NOT NULL,
  PRIMARY KEY (NOMBRE_PANTALLA, ORDEN),
  UNIQUE (NOMBRE_PANTALLA, NOMBRE_BD)
);

.read comun/pantallas.sql

-- The form-180 print module's parameters, messages and objects (PRESENTADOR,
-- DECLARANTE, DEC_180, PERCEPTOR, OTROS, ETIQUETA, INTERNET, PDF180).
.read comun/modulo.sql

-- The print module's province table, drawn from the main program's province
-- list so there is one copy of the names. Its readers look a province up
-- both as two digits ("08") and as a plain number ("8"), so provinces 1 to 9
-- carry a row of each form.
CREATE VIEW MI_PROVINCIAS AS
  SELECT printf('%02d', CODIGO) AS VALOR, TXT_CAS, TXT_EUS FROM LISTA_PROVINCIAS
  UNION ALL
  SELECT CAST(CODIGO AS TEXT) AS VALOR, TXT_CAS, TXT_EUS FROM LISTA_PROVINCIAS WHERE CODIGO < 10;

.read comun/formato_pdf.sql

-- Elements of the Internet declaration file, in groups: "R0" the file's
-- header (from the file-level values), "RI" each entry's identification and
-- "RP" its printable data (from the entry values); a value comes from the
-- key "K_" and CONTADOR, or is VALOR when that is given.
CREATE TABLE MI_FORMATO_XML (
  TIPO_REG   TEXT    NOT NULL,
  ORDEN      INTEGER NOT NULL PRIMARY KEY,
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
  UNIQUE (TIPO_REG, NOMBRE)
);

.read comun/presentacion.sql

-- The columns of the backup content report's list, one row each in ORDEN;
-- they follow the fields of the user database's declarants' summary.
CREATE TABLE COPIASEGURIDAD_CAMPOS (
  ORDEN      INTEGER NOT NULL PRIMARY KEY,
  CAMPO      TEXT    NOT NULL UNIQUE,
  TIPO       TEXT    NOT NULL,
  LONGITUD   INTEGER NOT NULL,
  ALINEACION TEXT    NOT NULL,
  DES_CAS    TEXT    NOT NULL,
  DES_EUS    TEXT    NOT NULL,
  TIT_CAS    TEXT    NOT NULL,
  TIT_EUS    TEXT    NOT NULL,
  VISIBLE    TEXT    NOT NULL
);

-- Print layouts of the form-180 print module (document "180").
.read comun/maquetas.sql

CREATE TABLE "PARTIDAS MAESTRO" (CONTADOR INTEGER PRIMARY KEY, PARTIDA INTEGER, TIPO TEXT);
CREATE TABLE MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA TEXT, NUM_PAGINA INTEGER, FICHERO_WMF TEXT,
  PRIMARY KEY (BIBLIOTECA, NUM_PAGINA));

-- Viewer of the file to present: the record types its tree shows, with
-- their parents in a collective and in an individual file ("RAIZ" at the
-- top), whether they only occur in collective files, the field whose value
-- labels their nodes and their descriptions; and the viewer's texts.
CREATE TABLE VISOR_REGISTROS_TRATABLES (TIPO_REG TEXT PRIMARY KEY, PADRE_COLECTIVA TEXT, PADRE_INDIVIDUAL TEXT,
  EXCLUSIVO_COLECTIVAS TEXT, CAMPO_CONTENIDO TEXT, DES_CAS TEXT, DES_EUS TEXT);
CREATE TABLE VISOR_MENSAJES (TAG TEXT PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT);

-- Importable entities of the import manager: one row per kind of record of
-- an import file, with its record type, its parent entity (its own name at
-- the top) and its texts in both languages.
CREATE TABLE IMPORTACION_ENTIDADES (
  ENTIDAD          TEXT    NOT NULL PRIMARY KEY,
  DES_CAS          TEXT,
  DES_EUS          TEXT,
  DES_PLURAL_CAS   TEXT,
  DES_PLURAL_EUS   TEXT,
  PADRE            TEXT    NOT NULL,
  LISTA_MSG_CAS    TEXT,
  LISTA_MSG_EUS    TEXT,
  LISTA_CODIGO     TEXT,
  LISTA_CAMPO      TEXT,
  TIPO_REGISTRO    TEXT    NOT NULL,
  RECHAZO_CAS      TEXT,
  RECHAZO_EUS      TEXT,
  FRASE1_CAS       TEXT,
  FRASE2_CAS       TEXT,
  FRASE3_CAS       TEXT,
  FRASE4_CAS       TEXT,
  FRASE1_EUS       TEXT,
  FRASE2_EUS       TEXT,
  FRASE3_EUS       TEXT,
  FRASE4_EUS       TEXT,
  ENTIDAD_ASOCIADA TEXT,
  ORDEN            INTEGER NOT NULL
);

-- Messages of the import manager's windows, by code.
CREATE TABLE IMPORTACION_MENSAJES (
  CODIGO   TEXT PRIMARY KEY,
  DES_CAS  TEXT,
  DES_EUS  TEXT
);

.read comun/escritos.sql

-- Boxes of the common transmission format that are totals of a list: they
-- keep their own sequence when a list's boxes are renumbered. MODELO "*"
-- stands for every model.
CREATE TABLE MI_TOTALES_LISTADOS (NUM_PARTIDA INTEGER NOT NULL, MODELO TEXT NOT NULL,
  PRIMARY KEY (NUM_PARTIDA, MODELO));

-- Header records of the saved-document container: one row per field, in
-- layout order (ORDEN) within its record. DEFINE_REG "S" marks a field
-- that identifies the record by its fixed value VAL_DEFECTO; TIPO "NUM" is a
-- zero-filled number, anything else text; LONGITUD 0 a free-length last
-- field.
CREATE TABLE FORMATO_ZKQ (
  REGISTRO    TEXT    NOT NULL,
  ORDEN       INTEGER NOT NULL,
  CAMPO       TEXT    NOT NULL,
  TIPO        TEXT    NOT NULL,
  LONGITUD    INTEGER NOT NULL,
  VAL_DEFECTO TEXT,
  DEFINE_REG  TEXT    NOT NULL,
  PRIMARY KEY (REGISTRO, ORDEN)
);
