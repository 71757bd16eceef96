-- The organ that issues the acts a letter answers or appeals: one row.
INSERT INTO DA_ORGANO ("INDEX", ORG_CAS, ORG_EUS) VALUES
(1, 'Hacienda Foral de Zelvora. Servicio de Gestión de Tributos', 'Zelvorako Foru Ogasuna. Zergak Kudeatzeko Zerbitzua');
