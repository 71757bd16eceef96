-- Form-180 definition database of the main program: object definitions,
-- SQL mappings, messages, findings, record formats, code lists, list
-- columns, query screens and screen definitions. Every reader takes values
-- as text, so numbers are INTEGER only where no text ever stands.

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

-- Names of the objects that findings refer to.
CREATE TABLE MAESTRO_OBJETOS (
  OBJETO  TEXT    NOT NULL PRIMARY KEY,
  DES_CAS TEXT    NOT NULL,
  DES_EUS TEXT    NOT NULL,
  ORDEN   INTEGER NOT NULL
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

-- Findings of the validation rules.
CREATE TABLE LISTA_ERRORES (
  CODIGO  INTEGER NOT NULL PRIMARY KEY,
  TXT_CAS TEXT    NOT NULL,
  TXT_EUS TEXT    NOT NULL,
  TIPO    TEXT    NOT NULL CHECK (TIPO IN ('GRAVE', 'AVISO', 'MENSAJE')),
  ORDEN   INTEGER NOT NULL
);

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

-- Record format of the print modules' error file.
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

-- Screen definitions; their rows come with each screen.
CREATE TABLE INTERFACES_PAN (
  PANTALLA    TEXT NOT NULL,
  OBJETO      TEXT NOT NULL,
  PROPIEDAD   TEXT NOT NULL,
  CONTROL     TEXT NOT NULL,
  INDICE      INTEGER,
  TIPOCONTROL TEXT NOT NULL,
  FORMATO     TEXT,
  ALINEACION  TEXT,
  PRIMARY KEY (PANTALLA, OBJETO, PROPIEDAD)
);

CREATE TABLE DEFINICIONES_PAN (
  PANTALLA    TEXT NOT NULL,
  CONTROL     TEXT NOT NULL,
  INDICE      INTEGER,
  DES_CAS     TEXT,
  DES_EUS     TEXT,
  TIPOCONTROL TEXT NOT NULL
);

CREATE TABLE INTERFACES_PAN_FORMATOS (
  FORMATO            TEXT NOT NULL PRIMARY KEY,
  FORMATO_GENERICO   TEXT,
  SEPARADORES_MILES  TEXT,
  SIGNO              TEXT,
  LONGITUD           INTEGER,
  DECIMALES          INTEGER,
  CEROS_IZQUIERDA    TEXT,
  CEROS_DERECHA      TEXT,
  MAYUSCULAS         TEXT,
  MOSTRAR_CERO       TEXT,
  PUNTO_COMA         TEXT,
  CUALQUIER_CARACTER TEXT,
  ALFABETICOS        TEXT,
  DIGITOS            TEXT,
  ESPACIOS           TEXT,
  OTROS_CARACTERES   TEXT,
  PROHIBIDOS         TEXT
);

-- Parameters of the form-180 print module, each read from the key the main
-- program writes into section [Parametros] of the parameter file; the ones
-- the main program never writes take their default.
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

-- Messages of the form-180 print module: findings, progress lines, titles.
CREATE TABLE MI_MENSAJES (
  TIPO    TEXT NOT NULL CHECK (TIPO IN ('GRV', 'AVI', 'MEN')),
  CODIGO  TEXT NOT NULL,
  DES_CAS TEXT NOT NULL,
  DES_EUS TEXT NOT NULL,
  PRIMARY KEY (TIPO, CODIGO)
);

-- The print module's province table, drawn from the main program's province
-- list so there is one copy of the names. Its readers look a province up
-- both as two digits ("08") and as a plain number ("8"), so provinces 1 to 9
-- carry a row of each form.
CREATE VIEW MI_PROVINCIAS AS
  SELECT printf('%02d', CODIGO) AS VALOR, TXT_CAS, TXT_EUS FROM LISTA_PROVINCIAS
  UNION ALL
  SELECT CAST(CODIGO AS TEXT) AS VALOR, TXT_CAS, TXT_EUS FROM LISTA_PROVINCIAS WHERE CODIGO < 10;

-- Object definitions of the form-180 print module, read by the same object
-- manager as OBJETOS and so with the same columns. Its objects are the
-- module's own (PRESENTADOR, DECLARANTE, DEC_180, PERCEPTOR, OTROS, ETIQUETA,
-- INTERNET, PDF180), not the main program's.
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

-- Record layouts of the data coded into the PDF417 symbols of a declaration
-- ("1" declarant, "2" recipient); same columns as MI_FORMATO_ENTRADA.
CREATE TABLE MI_FORMATO_PDF (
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

-- Messages of the submission road's windows, by code.
CREATE TABLE PRESENTACION_MENSAJES (
  CODIGO   TEXT PRIMARY KEY,
  DES_CAS  TEXT,
  DES_EUS  TEXT
);

-- The selection list of the presentation manager: its columns (one row
-- each, in ORDEN) and its filters.
CREATE TABLE PRESENTACION_CAMPOS (
  ORDEN           INTEGER NOT NULL PRIMARY KEY,
  CAMPO           TEXT    NOT NULL UNIQUE,
  TIPO            TEXT    NOT NULL,
  LONGITUD        INTEGER NOT NULL,
  ALINEACION      TEXT    NOT NULL,
  DES_CAS         TEXT    NOT NULL,
  DES_EUS         TEXT    NOT NULL,
  VISIBLE         TEXT    NOT NULL,
  ORDENABLE       TEXT    NOT NULL,
  ORDEN_INICIAL   INTEGER NOT NULL,
  CAMPO_TABLA_CAS TEXT,
  CAMPO_TABLA_EUS TEXT,
  TIT_CAS         TEXT    NOT NULL,
  TIT_EUS         TEXT    NOT NULL,
  FORMATEO        TEXT
);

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

CREATE TABLE PRESENTACION_COMBOS (
  ORDEN             INTEGER NOT NULL PRIMARY KEY,
  NOMBRE            TEXT    NOT NULL UNIQUE,
  DES_CAS           TEXT    NOT NULL,
  DES_EUS           TEXT    NOT NULL,
  CAMPO_CODIGO      TEXT    NOT NULL,
  CAMPO_DESCRIPCION TEXT    NOT NULL,
  OPCION_TODOS      TEXT    NOT NULL,
  ANCHURA           INTEGER NOT NULL
);

-- Print layouts of the form-180 print module (document "180"): documents,
-- pages with their marks, fields, list blocks, box master, engine messages
-- and the template library of the PDF road. Checked at build time against
-- the page backgrounds of _WMF/ (zkq_print_layouts).
CREATE TABLE MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO TEXT, DES_CAS TEXT, DES_EUS TEXT, MARCAS TEXT);
CREATE TABLE MI_DEFIMP_PAGINAS (ID_DOCUMENTO TEXT, ORDEN INTEGER, ID_PAGINA TEXT, DES_CAS TEXT, DES_EUS TEXT,
  FIC_CAS TEXT, FIC_EUS TEXT, NUM_HOJA TEXT, ID_PAG_FTO_COMUN TEXT, ANEXO TEXT, ESPECIAL TEXT, VITAL TEXT,
  ORIENTACION TEXT, TAG TEXT, INICIO_DECLARACION TEXT, MARCAS TEXT);
CREATE TABLE MI_DEFIMP_CAMPOS (ID_DOCUMENTO TEXT, ID_PAGINA TEXT, PX INTEGER, PY INTEGER, CONTADORPARTIDA INTEGER,
  NUM INTEGER, TIPO TEXT, ALINEACION TEXT, VITAL TEXT, TABLA TEXT, TAG TEXT, LST_ID TEXT, LST_VITAL TEXT,
  LST_TIPO TEXT, LST_FTO_COMUN TEXT);
CREATE TABLE MI_DEFIMP_LISTAS (ID_DOCUMENTO TEXT, ID_PAGINA TEXT, ID_LISTA TEXT, CONTADOR INTEGER,
  NUM_LINEAS INTEGER, SALTO INTEGER, ORIENTACION TEXT, ID_PAGINA_ADICIONAL TEXT, ADI_PX INTEGER, ADI_PY INTEGER,
  ADI_NUM_LINEAS INTEGER, SUBL_NUMERO INTEGER, SUBL_SALTO INTEGER, SUBL_TIPO TEXT, CAMPO_LIBRE TEXT);
CREATE TABLE "PARTIDAS MAESTRO" (CONTADOR INTEGER PRIMARY KEY, PARTIDA INTEGER, TIPO TEXT);
CREATE TABLE MI_MENSAJES_PROIMP (CODIGO TEXT PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT);
CREATE TABLE MI_BIBLIOTECAS_PDF_MAESTRO (CODIGO TEXT PRIMARY KEY, DESCRIPCION TEXT, BIBLIOTECA_PDF TEXT,
  DESA_CARPETA_BIBLIOTECA_PDF TEXT);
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

-- What the attached-documents letters may name: the models with their years
-- and period types ("A" the year, "T" quarters, "M" months), the tax
-- concepts (INDEX 1, 2, 3 ... without gaps: a concept list's position is
-- INDEX - 1) and the one organ that issues the acts.
CREATE TABLE DA_MOD_EJ_PER (
  MODELO       TEXT    NOT NULL,
  EJERCICIO    INTEGER NOT NULL,
  TIPO_PERIODO TEXT    NOT NULL CHECK (TIPO_PERIODO IN ('A', 'T', 'M')),
  PRIMARY KEY (MODELO, EJERCICIO, TIPO_PERIODO)
);

CREATE TABLE DA_CONCEPTOS (
  "INDEX"  INTEGER NOT NULL PRIMARY KEY CHECK ("INDEX" >= 1),
  CONC_CAS TEXT    NOT NULL UNIQUE,
  CONC_EUS TEXT    NOT NULL UNIQUE,
  MODELO   TEXT    NOT NULL
);

CREATE TABLE DA_ORGANO (
  "INDEX" INTEGER NOT NULL PRIMARY KEY,
  ORG_CAS TEXT    NOT NULL,
  ORG_EUS TEXT    NOT NULL
);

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
