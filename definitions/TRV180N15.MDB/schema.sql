-- Network database of a work folder: one row per record lock. A second lock
-- on the same record is refused by the key; that refusal is the lock rule.
CREATE TABLE BLOQUEOS (
  OBJETO  TEXT NOT NULL,
  VALOR   TEXT NOT NULL,
  USUARIO TEXT NOT NULL,
  PRIMARY KEY (OBJETO, VALOR)
);
