-- Texts of the viewer of the file to present, both languages.
INSERT INTO VISOR_MENSAJES (TAG, DES_CAS, DES_EUS) VALUES
('M_CANCELAR', '&Cancelar', '&Utzi'),
('M_CONFIGURACION', 'Leyendo el fichero ...', 'Fitxategia irakurtzen ...'),
('M_ERR_TREE', 'Seleccione antes un registro de la lista.', 'Aukeratu lehenago zerrendako erregistro bat.'),
('M_ESPERE', 'Espere, por favor ...', 'Itxaron, mesedez ...'),
('M_FRM_ARCHIVOS', 'Visor del fichero a presentar', 'Aurkeztu beharreko fitxategiaren ikustailea'),
('M_FRM_DATOF', 'Datos del registro', 'Erregistroaren datuak'),
('M_FRM_DATOF_LBL', 'Longitud del registro: ', 'Erregistroaren luzera: '),
('M_LBLBUSCAR', '&Buscar', '&Bilatu'),
('M_LBLIMPRIMIR', '&Imprimir', 'I&nprimatu'),
('M_LBLMOSTRAR', '&Mostrar', '&Erakutsi'),
('M_LBLSALIR', '&Salir', '&Irten'),
('M_TIPO_DIS', 'Fichero para soporte', 'Euskarrirako fitxategia'),
('M_TIPO_INT', 'Fichero para Internet', 'Interneterako fitxategia'),
('M_VACIADO_PANTALLA', 'Vaciando la pantalla ...', 'Pantaila husten ...');
