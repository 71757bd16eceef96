-- Empty user-database template: its layout is the current user-database layout.
CREATE TABLE T_VERSION (
  NUMERO INTEGER NOT NULL PRIMARY KEY
);
