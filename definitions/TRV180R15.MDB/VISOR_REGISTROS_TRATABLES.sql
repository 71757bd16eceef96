-- Record types of the form-180 data file as the viewer's tree shows them:
-- a collective file begins with the presenter ("0", "6"), an individual one
-- with its declarant ("1"); summaries ("8") and recipients ("2") hang
-- under their declarant.
INSERT INTO VISOR_REGISTROS_TRATABLES (TIPO_REG, PADRE_COLECTIVA, PADRE_INDIVIDUAL, EXCLUSIVO_COLECTIVAS, CAMPO_CONTENIDO, DES_CAS, DES_EUS) VALUES
('0', 'RAIZ', 'RAIZ', 'S', 'NIF_PRES', 'Presentador', 'Aurkezlea'),
('1', '0', 'RAIZ', 'N', 'NIF_DECL_1', 'Declarante', 'Aitortzailea'),
('2', '1', '1', 'N', 'NIF_PERC_PERC', 'Perceptor', 'Hartzailea'),
('6', '0', 'RAIZ', 'S', 'NOM_PERSONA_PRES', 'Datos adicionales del presentador', 'Aurkezlearen datu osagarriak'),
('8', '1', '1', 'N', 'NIF_DECL_8', 'Resumen del declarante', 'Aitortzailearen laburpena');
