-- Document "115": the marks every page sets (ADM: on the administration's copy; NET: N printed,
-- S Internet, anything else neither).
INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES
('115', 'Modelo 115. Declaración-liquidación', '115 eredua. Aitorpen-likidazioa', 'ADM,NET');
