-- Tax concepts a letter can refer to, with the model each belongs to.
INSERT INTO DA_CONCEPTOS ("INDEX", CONC_CAS, CONC_EUS, MODELO) VALUES
(1, 'Retenciones e ingresos a cuenta. Arrendamiento de inmuebles urbanos', 'Atxikipenak eta konturako sarrerak. Hiri-ondasun higiezinen errentamendua', '115'),
(2, 'Resumen anual de retenciones. Arrendamiento de inmuebles urbanos', 'Atxikipenen urteko laburpena. Hiri-ondasun higiezinen errentamendua', '180'),
(3, 'Impuesto sobre Sociedades', 'Sozietateen gaineko zerga', '200'),
(4, 'Impuesto sobre Sociedades. Régimen de consolidación fiscal', 'Sozietateen gaineko zerga. Zerga-bateratzearen araubidea', '220'),
(5, 'Impuesto sobre la Renta de no Residentes. Establecimientos permanentes', 'Ez-egoiliarren errentaren gaineko zerga. Establezimendu iraunkorrak', '208');
