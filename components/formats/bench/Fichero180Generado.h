#pragma once
// The form-180 data file of one declaration of n recipients of generated
// names, built from the shipped record layouts: what the benchmarks
// present and show. An individual presentation: the declaration, its
// summary and one record per recipient.

#include "formats/clsProcesadorFicheros.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QString>
#include <QStringList>

#include <map>

namespace testsupport {

class Fichero180Generado {
public:
    static constexpr const char* kNif = "55555555K";

    // The layouts of the definition database at the given path.
    explicit Fichero180Generado(const QString& p_strDefiniciones)
    {
        platform::sql::Database db;
        if (!db.open(p_strDefiniciones, platform::sql::OpenMode::ReadOnly)) salir("cannot open the definitions");
        if (!m_motor.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA"))) salir("no record layouts");
    }

    QString registro(const QString& tipo, const std::map<QString, QString>& campos)
    {
        QString r = m_motor.strGenerarRegistroValDefecto(tipo);
        for (const auto& [campo, valor] : campos) {
            QString error;
            if (!m_motor.booFTO_AsignarValor(r, valor, campo, QString(), 0, tipo, false, error))
                salir(qPrintable(campo + QStringLiteral(": ") + error));
        }
        return r;
    }

    // Writes the data file of n recipients (Windows-1252, CR LF).
    void escribir(const QString& p_strRuta, int n)
    {
        const QString base = QString::number(qint64(n) * 100000), retencion = QString::number(qint64(n) * 20000);
        QStringList l;
        l << registro("1", {{"MODELO_1", "180"}, {"EJERCICIO_1", "2015"}, {"NIF_DECL_1", kNif},
                            {"NOMBRE_DECL_1", "ARRIAGA LANDA MIREN"}, {"SIGLAS_DECL", "CL"}, {"VIA_DECL", "NAGUSIA"},
                            {"NUMERO_DECL", "2"}, {"MUNICIPIO_DECL", "ZELVORA"}, {"COD_PROV_DECL", "48"},
                            {"COD_POS_DECL", "48001"}, {"IMP_RESUMEN_01", retencion}, {"IMP_RESUMEN_TOTAL", retencion}})
          << registro("8", {{"NIF_DECL_8", kNif}, {"NOMBRE_DECL_8", "ARRIAGA LANDA MIREN"}, {"TIPO_CONTACTO_DECL", "P"},
                            {"NOMB_PERS_DECL", "ARRIAGA LANDA MIREN"}, {"TELEFONO_CONTACTO", "944000001"},
                            {"TOTAL_PERC_DECL", QString::number(n)}, {"IMPORTEBASE_DECL", base},
                            {"RETENCIONES_DECL", retencion}, {"REFERENCIA_DECL", "REF0000000001"},
                            {"FIRMA_LOCALIDAD_DECL", "ZELVORA"}, {"FIRMA_FECHA_DIA_DECL", "15"},
                            {"FIRMA_FECHA_MES_DECL", "ENERO"}, {"FIRMA_FECHA_ANYO_DECL", "2016"}});
        for (int i = 0; i < n; ++i) l << perceptor(i);
        if (!platform::writeTextLines(p_strRuta, l)) salir("cannot write the data file");
    }

    // The record of recipient i: the same for every recipient but the name.
    QString perceptor(int i)
    {
        if (m_perceptor.isEmpty())
            m_perceptor = registro(
                "2", {{"MODELO_2", "180"}, {"EJERCICIO_2", "2015"}, {"NIF_DECL_2", kNif}, {"NIF_PERC_PERC", "33333333P"},
                      {"COD_PROV", "48"}, {"MODALIDAD_PERC", "1"}, {"BASERET_PERC", "100000"}, {"PORCRET_PERC", "2000"},
                      {"RETINGR_PERC", "20000"}, {"EJERDEV", "2015"}, {"SITUACION", "3"}, {"TIPO_VIA", "CALLE"},
                      {"NOMBRE_VIA", "NAGUSIA"}, {"NUM_CASA", "3"}, {"MUNICIPIO", "ZELVORA"}, {"COD_MUN", "48020"},
                      {"COD_PROVINCIA", "48"}, {"CP", "48001"}});
        QString r = m_perceptor;
        QString error;
        m_motor.booFTO_AsignarValor(r, nombreGenerado(i), QStringLiteral("NOMBRE_PERC"), QString(), 0, "2", false, error);
        return r;
    }

    const formats::clsProcesadorFicheros& motor() const { return m_motor; }

private:
    formats::clsProcesadorFicheros m_motor;
    QString m_perceptor;
};

} // namespace testsupport
