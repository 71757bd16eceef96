-- Messages of the submission road's windows, by code.
INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
('M_CANCELAR', '&Cancelar', '&Ezeztatu'),
('M_CARGA_ERRORES', 'Cargando la lista de errores', 'Akatsen zerrenda kargatzen'),
('M_ERRORES_OMITIDOS', 'La lista está incompleta. Errores que no se muestran:', 'Zerrenda ez dago osorik. Erakusten ez diren akatsak:'),
('M_ESPERE', 'Espere, por favor...', 'Itxaron, mesedez...'),
('M_GENERANDO_INFORME', 'Generando el informe de errores', 'Akatsen txostena sortzen'),
('M_GRUPOS_OMITIDOS', 'La lista está incompleta. Grupos que no se muestran:', 'Zerrenda ez dago osorik. Erakusten ez diren taldeak:'),
('M_LISTA_ERRORES', 'Lista de errores', 'Akatsen zerrenda'),
('M_MENSAJE1', 'Declaraciones que se presentarán con domiciliación bancaria: ', 'Banku helbideraketarekin aurkeztuko diren aitorpenak: '),
('M_MENSAJE2', 'Declaraciones que se presentarán con carta de pago: ', 'Ordain gutunarekin aurkeztuko diren aitorpenak: '),
('M_MENSAJE3', 'La declaración no tiene importe a ingresar: no es posible cambiar su forma de pago.', 'Aitorpenak ez du ordaintzeko zenbatekorik: ezin da haren ordainketa mota aldatu.'),
('M_MENTITULO', 'Forma de Pago', 'Ordainketa Mota'),
('M_MENTITULO2', 'Cambio de Forma de Pago', 'Ordainketa Mota Aldatzea'),
('M_SALIR', '&Salir', '&Irten');

-- Progress window title and the online-service prompt.
INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
('M_TERRAPAGO_AVISO', 'Para transmitir por Internet, debe estar dado de alta en el sistema Terrapago', 'Interneten bidez igortzeko, Terrapago sisteman alta emanda egon behar duzu'),
('M_TERRAPAGO_CHECK', 'No volver a preguntar.', 'Ez galdetu berriro.'),
('M_TERRAPAGO_PREGUNTA', '¿Desea Acceder a la página de Terrapago para realizar la transmisión de la declaración?', 'Terrapagoren orrira sartu nahi duzu aitorpena igortzeko?'),
('M_TRANSMISION', 'Generando los ficheros de la presentación', 'Aurkezpeneko fitxategiak sortzen');

-- Selection screen, printed list and sort dialog.
INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
('(TODOS)', '(Todos)', '(Guztiak)'),
('M_FORMA_PAGO', 'Forma de pago', 'Ordainketa mota'),
('M_FORM_ORDEN', 'Definición de la ordenación de la lista', 'Zerrendaren ordenaren definizioa'),
('M_FP_SELUNA', 'Seleccione una sola declaración para cambiar su forma de pago.', 'Aukeratu aitorpen bakar bat haren ordainketa mota aldatzeko.'),
('M_IMPRESO_NUMERO', 'Número de declaraciones', 'Aitorpen kopurua'),
('M_IMPRESO_TITULO', 'Lista de declaraciones para presentar', 'Aurkezteko aitorpenen zerrenda'),
('M_IMPRIMIR', 'Imprimir declaraciones', 'Aitorpenak inprimatu'),
('M_IMPRIMIR_LISTA', 'Imprimir la lista de declaraciones', 'Aitorpenen zerrenda inprimatu'),
('M_INTERNET', 'Generar fichero para Internet', 'Interneterako fitxategia sortu'),
('M_LISTA', 'Imprimir &lista', '&Zerrenda inprimatu'),
('M_LISTA_DISP', 'Campos disponibles', 'Eremu erabilgarriak'),
('M_LISTA_ORDEN', 'Campos por los que se ordenará la lista', 'Zerrenda ordenatzeko eremuak'),
('M_ORDENAR', '&Ordenar', '&Ordenatu'),
('M_SELECCIONAR_TODAS', 'Seleccionar todas las declaraciones de la lista', 'Zerrendako aitorpen guztiak aukeratu'),
('M_SEL_TODAS', 'Seleccionar &todas', 'Guztiak &aukeratu'),
('M_TECLAS', 'Para seleccionar varias declaraciones, pulse Mayúsculas o Control mientras hace clic en ellas.', 'Aitorpen bat baino gehiago aukeratzeko, sakatu Maiuskulak edo Kontrol tekla haien gainean klik egitean.');
