-- What the attached-documents letters may name: the models with their years
-- and period types ("A" the year, "T" quarters, "M" months), the tax
-- concepts (INDEX 1, 2, 3 ... without gaps: a concept list's position is
-- INDEX - 1) and the one organ that issues the acts (.read by TRV180R15.MDB
-- and MI115/TRV115R16.MDB).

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
