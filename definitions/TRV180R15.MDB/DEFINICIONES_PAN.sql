-- Captions of the screens in Spanish and Basque, by screen, control and index
-- (-1: a control outside a control array). One row a line, ordered by screen.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblDetalle', -1, 'A) De los perceptores solo me interesa recuperar sus datos identificativos, ya que los datos económicos serán distintos.', 'A) Hartzaileen identifikazio-datuak bakarrik berreskuratu nahi ditut, datu ekonomikoak desberdinak izango baitira.', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblNota', 0, 'NOTA: Los importes del resumen anual de retenciones del ejercicio anterior no se recuperan.', 'OHARRA: Aurreko ekitaldiko atxikipenen urteko laburpeneko zenbatekoak ez dira berreskuratzen.', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblNota', 1, 'NOTA: Los importes del resumen anual de retenciones del ejercicio anterior no se recuperan.', 'OHARRA: Aurreko ekitaldiko atxikipenen urteko laburpeneko zenbatekoak ez dira berreskuratzen.', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblOpcion', 0, 'SÍ, deseo recuperar una copia exacta de los datos que introduje el ejercicio anterior.', 'BAI, aurreko ekitaldian sartu nituen datuen kopia zehatza berreskuratu nahi dut.', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblOpcion', 1, 'SÍ, deseo recuperarlos, pero:', 'BAI, berreskuratu nahi ditut, baina:', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblOpcion', 2, 'NO deseo recuperarlos.', 'EZ ditut berreskuratu nahi.', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblPregunta', -1, '¿ Desea recuperar los datos del ejercicio anterior ?', 'Aurreko ekitaldiko datuak berreskuratu nahi dituzu?', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('F_IMPORTAR', 'lblTitulo', -1, 'Modelo 180 - Ejercicio', '180 eredua - Ekitaldia', 'LABEL');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MDI', -1, 'Retenciones - Modelos 180 y 115 - Ejercicio 2015', 'Atxikipenak - 180 eta 115 ereduak - 2015 ekitaldia', 'FORM');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuDec', 1, '&Abrir', '&Ireki', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuDec', 3, '&Salir', '&Irten', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuDeclarante', -1, 'Declarante', 'Aitortzailea', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuHacerCopia', -1, 'Hacer Copias de Seguridad', 'Segurtasun-kopiak egin', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuImportarDatos', -1, 'Importar datos', 'Datuak inportatu', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuPresentador', -1, 'Presentador', 'Aurkezlea', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuRecuperarCopia', -1, 'Recuperar Copia de Seguridad', 'Segurtasun-kopia berreskuratu', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'MnuVisor', -1, 'Examinar el contenido del fichero de Internet ó disquete para presentar', 'Aurkezteko Interneteko edo disketeko fitxategiaren edukia aztertu', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuAyCons', -1, 'Atención a consultas', 'Kontsulten argibideak', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuAyInd', -1, 'Instrucciones', 'Jarraibideak', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuAyuda', -1, 'Ayuda', 'Laguntza', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuBuscarAct', -1, '&Buscar Actualizaciones', '&Eguneraketak bilatu', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuConsultas', -1, 'Consultas', 'Kontsultak', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuContestacion', -1, 'Contestación a Requerimiento', 'Errekerimenduari erantzuna', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuEscrito', -1, 'Escrito de Rectificación', 'Zuzenketa-idazkia', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuIdCas', -1, 'Castellano', 'Gaztelania', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuIdEus', -1, 'Euskera', 'Euskara', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuIdioma', -1, 'Idioma', 'Hizkuntza', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuImpresion115', -1, 'Impresión/&Terrapago', 'Inprimaketa/&Terrapago', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuImpresion180', -1, '&Impresión/Internet', '&Inprimaketa/Internet', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuOtrasOpciones', -1, 'Otras Opciones', 'Beste aukera batzuk', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuParams', -1, '&Configuración', '&Konfigurazioa', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuRecurso', -1, 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', 'MENU');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES ('MDI', 'mnuUtil', -1, 'Utilidades', 'Tresnak', 'MENU');
-- (-1: a control outside a control array).
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_DECLARACION', 'chk', 0, 'Si', 'Bai', 'CHECK'),
('F_DECLARACION', 'chk', 1, 'No', 'Ez', 'CHECK'),
('F_DECLARACION', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_DECLARACION', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
('F_DECLARACION', 'F_DECLARACION', -1, 'Resumen de retenciones', 'Atxikipenen laburpena', 'FORM'),
('F_DECLARACION', 'lbl', 0, 'Nif', 'IFZ', 'LABEL'),
('F_DECLARACION', 'lbl', 1, 'Ejercicio', 'Ekitaldia', 'LABEL'),
('F_DECLARACION', 'lbl', 2, 'Nombre', 'Izena', 'LABEL'),
('F_DECLARACION', 'lbl', 4, '¿Ha ingresado las retenciones con el modelo 115?', 'Atxikipenak 115 ereduarekin sartu dituzu?', 'LABEL'),
('F_DECLARACION', 'lbl', 5, 'Total (EUROS)', 'Guztira (EUROAK)', 'LABEL'),
('F_DECLARACION', 'lblImporte', 0, 'Importe', 'Zenbatekoa', 'LABEL'),
('F_DECLARACION', 'lblImporte', 1, 'Importe', 'Zenbatekoa', 'LABEL'),
('F_DECLARACION', 'lblImporte', 2, 'Importe', 'Zenbatekoa', 'LABEL'),
('F_DECLARACION', 'lblMes', 0, 'Enero', 'Urtarrila', 'LABEL'),
('F_DECLARACION', 'lblMes', 1, 'Febrero', 'Otsaila', 'LABEL'),
('F_DECLARACION', 'lblMes', 2, 'Marzo', 'Martxoa', 'LABEL'),
('F_DECLARACION', 'lblMes', 3, 'Abril', 'Apirila', 'LABEL'),
('F_DECLARACION', 'lblMes', 4, 'Mayo', 'Maiatza', 'LABEL'),
('F_DECLARACION', 'lblMes', 5, 'Junio', 'Ekaina', 'LABEL'),
('F_DECLARACION', 'lblMes', 6, 'Julio', 'Uztaila', 'LABEL'),
('F_DECLARACION', 'lblMes', 7, 'Agosto', 'Abuztua', 'LABEL'),
('F_DECLARACION', 'lblMes', 8, 'Septiembre', 'Iraila', 'LABEL'),
('F_DECLARACION', 'lblMes', 9, 'Octubre', 'Urria', 'LABEL'),
('F_DECLARACION', 'lblMes', 10, 'Noviembre', 'Azaroa', 'LABEL'),
('F_DECLARACION', 'lblMes', 11, 'Diciembre', 'Abendua', 'LABEL'),
('F_DECLARACION', 'lblPeriodo', 0, 'Periodo', 'Aldia', 'LABEL'),
('F_DECLARACION', 'lblPeriodo', 1, 'Periodo', 'Aldia', 'LABEL'),
('F_DECLARACION', 'lblPeriodo', 2, 'Periodo', 'Aldia', 'LABEL'),
('F_DECLARACION', 'lblTitulo', 0, 'Resumen de retenciones e ingresos a cuenta', 'Atxikipenen eta konturako sarreren laburpena', 'LABEL'),
('F_DECLARACION', 'lblTrimestre', 0, '1º Trimestre', '1. hiruhilekoa', 'LABEL'),
('F_DECLARACION', 'lblTrimestre', 1, '2º Trimestre', '2. hiruhilekoa', 'LABEL'),
('F_DECLARACION', 'lblTrimestre', 2, '3º Trimestre', '3. hiruhilekoa', 'LABEL'),
('F_DECLARACION', 'lblTrimestre', 3, '4º Trimestre', '4. hiruhilekoa', 'LABEL'),
('F_DECLARANTE', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_DECLARANTE', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
('F_DECLARANTE', 'F_DECLARANTE', -1, 'Declarante', 'Aitortzailea', 'FORM'),
('F_DECLARANTE', 'lbl', 0, 'Nif', 'IFZ', 'LABEL'),
('F_DECLARANTE', 'lbl', 1, 'Apellidos y Nombre o Razón Social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL'),
('F_DECLARANTE', 'lbl', 2, 'Datos para el modelo 115:', '115 eredurako datuak:', 'LABEL'),
('F_DECLARANTE', 'lbl', 3, 'IBAN:', 'IBAN:', 'LABEL'),
('F_DECLARANTE', 'lbl', 4, 'Sólo se podrán domiciliar las cuentas de las entidades colaboradoras.', 'Erakunde laguntzaileetako kontuak bakarrik helbideratu daitezke.', 'LABEL'),
('F_DECLARANTE', 'lbl', 12, 'Datos para el modelo 10I: Datos del firmante', '10I eredurako datuak: sinatzailearen datuak', 'LABEL'),
('F_DECLARANTE', 'lbl', 13, 'Apellidos y Nombre', 'Abizenak eta izena', 'LABEL'),
('F_DECLARANTE', 'lbl', 14, 'Teléfono Contacto', 'Harremanetarako telefonoa', 'LABEL'),
('F_DECLARANTE', 'lbl', 15, 'Persona de contacto', 'Harremanetarako pertsona', 'LABEL'),
('F_DECLARANTE', 'lbl', 16, 'Firmado por', 'Sinatzailea', 'LABEL'),
('F_DECLARANTE', 'lbl', 17, 'Tipo de declaración', 'Aitorpen mota', 'LABEL'),
('F_DECLARANTE', 'lbl', 19, 'Código', 'Kodea', 'LABEL'),
('F_DECLARANTE', 'lbl', 20, 'Sucursal', 'Bulegoa', 'LABEL'),
('F_DECLARANTE', 'lbl', 21, 'DC', 'KD', 'LABEL'),
('F_DECLARANTE', 'lbl', 22, 'Cuenta', 'Kontua', 'LABEL'),
('F_DECLARANTE', 'lblTitulo', 0, 'Datos del Declarante', 'Aitortzailearen datuak', 'LABEL'),
('F_DECLARANTE', 'opt', 0, 'Es la misma que tiene el presentador', 'Aurkezlearena bera da', 'OPTION'),
('F_DECLARANTE', 'opt', 1, 'Es el declarante', 'Aitortzailea bera da', 'OPTION'),
('F_DECLARANTE', 'opt', 2, 'Es otra persona', 'Beste pertsona bat da', 'OPTION'),
('F_DECLARANTE', 'optTipo', 0, 'Normal', 'Arrunta', 'OPTION'),
('F_DECLARANTE', 'optTipo', 1, 'Complementaria', 'Osagarria', 'OPTION'),
('F_DECLARANTE', 'optTipo', 2, 'Sustitutiva', 'Ordezkoa', 'OPTION'),
('F_DECLARANTE_LISTA', 'cmd', 0, '&Nuevo', '&Berria', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 1, '&Modificar', '&Aldatu', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 2, '&Borrar', '&Ezabatu', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 3, '&Resumen retenciones e ingresos a cta', 'Atxikipenen eta konturako sarreren &laburpena', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 4, '&Salir', '&Irten', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 6, '&Perceptores', '&Hartzaileak', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 7, '&Otras Opciones', 'Beste a&ukera batzuk', 'BOTON'),
('F_DECLARANTE_LISTA', 'cmd', 8, '&Modelo 115', '115 e&redua', 'BOTON'),
('F_DECLARANTE_LISTA', 'F_DECLARANTE_LISTA', -1, 'Lista de Declarantes', 'Aitortzaileen zerrenda', 'FORM'),
('F_DECLARANTE_LISTA', 'lblDat', 0, 'Modelo 180 - Ejercicio 2015', '180 eredua - 2015eko ekitaldia', 'LABEL'),
('F_DECLARANTE_LISTA', 'lblTitulo', 0, 'Lista de Declarantes', 'Aitortzaileen zerrenda', 'LABEL'),
('F_PRESENTADOR', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
('F_PRESENTADOR', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
('F_PRESENTADOR', 'F_PRESENTADOR', -1, 'Datos del Presentador', 'Aurkezlearen datuak', 'FORM'),
('F_PRESENTADOR', 'lbl', 0, 'Nif', 'IFZ', 'LABEL'),
('F_PRESENTADOR', 'lbl', 1, 'Apellidos y Nombre o Razón Social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL'),
('F_PRESENTADOR', 'lbl', 2, 'Siglas', 'Siglak', 'LABEL'),
('F_PRESENTADOR', 'lbl', 3, 'Vía Pública', 'Bide publikoa', 'LABEL'),
('F_PRESENTADOR', 'lbl', 4, 'Número', 'Zenbakia', 'LABEL'),
('F_PRESENTADOR', 'lbl', 5, 'Letra', 'Letra', 'LABEL'),
('F_PRESENTADOR', 'lbl', 6, 'Escalera', 'Eskailera', 'LABEL'),
('F_PRESENTADOR', 'lbl', 7, 'Piso', 'Solairua', 'LABEL'),
('F_PRESENTADOR', 'lbl', 8, 'Mano', 'Eskua', 'LABEL'),
('F_PRESENTADOR', 'lbl', 9, 'Provincia', 'Probintzia', 'LABEL'),
('F_PRESENTADOR', 'lbl', 10, 'Municipio', 'Udalerria', 'LABEL'),
('F_PRESENTADOR', 'lbl', 11, 'Código Postal', 'Posta-kodea', 'LABEL'),
('F_PRESENTADOR', 'lbl', 12, 'Persona de Contacto', 'Harremanetarako pertsona', 'LABEL'),
('F_PRESENTADOR', 'lbl', 13, 'Apellidos y Nombre', 'Abizenak eta izena', 'LABEL'),
('F_PRESENTADOR', 'lbl', 14, 'Teléfono', 'Telefonoa', 'LABEL'),
('F_PRESENTADOR', 'Opt', 0, 'Es el presentador', 'Aurkezlea bera da', 'OPTION'),
('F_PRESENTADOR', 'Opt', 1, 'Es otra persona', 'Beste pertsona bat da', 'OPTION'),
('MDI', 'MDI', -1, 'Retenciones - Modelos 180 y 115 - Ejercicio 2015', 'Atxikipenak - 180 eta 115 ereduak - 2015 ekitaldia', 'FORM'),
('MDI', 'mnuAyCons', -1, 'Atención a consultas', 'Kontsulten argibideak', 'MENU'),
('MDI', 'mnuAyInd', -1, 'Instrucciones', 'Jarraibideak', 'MENU'),
('MDI', 'mnuAyuda', -1, 'Ayuda', 'Laguntza', 'MENU'),
('MDI', 'mnuBuscarAct', -1, '&Buscar Actualizaciones', '&Eguneraketak bilatu', 'MENU'),
('MDI', 'mnuConsultas', -1, 'Consultas', 'Kontsultak', 'MENU'),
('MDI', 'mnuContestacion', -1, 'Contestación a Requerimiento', 'Errekerimenduari erantzuna', 'MENU'),
('MDI', 'MnuDec', 1, '&Abrir', '&Ireki', 'MENU'),
('MDI', 'MnuDec', 3, '&Salir', '&Irten', 'MENU'),
('MDI', 'MnuDeclarante', -1, 'Declarante', 'Aitortzailea', 'MENU'),
('MDI', 'mnuEscrito', -1, 'Escrito de Rectificación', 'Zuzenketa-idazkia', 'MENU'),
('MDI', 'MnuHacerCopia', -1, 'Hacer Copias de Seguridad', 'Segurtasun-kopiak egin', 'MENU'),
('MDI', 'mnuIdCas', -1, 'Castellano', 'Gaztelania', 'MENU'),
('MDI', 'mnuIdEus', -1, 'Euskera', 'Euskara', 'MENU'),
('MDI', 'mnuIdioma', -1, 'Idioma', 'Hizkuntza', 'MENU'),
('MDI', 'MnuImportarDatos', -1, 'Importar datos', 'Datuak inportatu', 'MENU'),
('MDI', 'mnuImpresion115', -1, 'Impresión/&Terrapago', 'Inprimaketa/&Terrapago', 'MENU'),
('MDI', 'mnuImpresion180', -1, '&Impresión/Internet', '&Inprimaketa/Internet', 'MENU'),
('MDI', 'mnuOtrasOpciones', -1, 'Otras Opciones', 'Beste aukera batzuk', 'MENU'),
('MDI', 'mnuParams', -1, '&Configuración', '&Konfigurazioa', 'MENU'),
('MDI', 'MnuPresentador', -1, 'Presentador', 'Aurkezlea', 'MENU'),
('MDI', 'MnuRecuperarCopia', -1, 'Recuperar Copia de Seguridad', 'Segurtasun-kopia berreskuratu', 'MENU'),
('MDI', 'mnuRecurso', -1, 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', 'MENU'),
('MDI', 'mnuUtil', -1, 'Utilidades', 'Tresnak', 'MENU'),
('MDI', 'MnuVisor', -1, 'Examinar el contenido del fichero de Internet ó disquete para presentar', 'Aurkezteko Interneteko edo disketeko fitxategiaren edukia aztertu', 'MENU');
