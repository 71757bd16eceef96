#pragma once
// What the module's tests share: the build's program folder (with "_AN"),
// a fresh user database made from the shipped template, the host's read
// databases, and a letter started on them as the host starts it.

#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsEscrito.h"

#include "common/KeyedCollection.h"
#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace anexos::pruebas {

inline QString rutaPrograma(const QString& nombre)
{
    return QStringLiteral(ZKQ_BUILD_PROGRAM_DIR) + u'/' + nombre;
}

inline QString kLectura180() { return rutaPrograma(QStringLiteral("TRV180R15.MDB")); }
inline QString kLectura115() { return rutaPrograma(QStringLiteral("MI115/TRV115R16.MDB")); }

// A user database of the template's layout in a fresh folder.
inline QString nuevaBDUsuario(const testsupport::TempDir& dir, const QString& nombre = QStringLiteral("TRV180W15.MDB"))
{
    const QString ruta = dir.file(nombre);
    QFile::copy(rutaPrograma(QStringLiteral("TRV180W15VB.MDB")), ruta);
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::WriteOwner);
    return ruta;
}

// The persons window's names for an appeal (recurso) or a reply to a
// requirement, as the letter's main window passes them.
inline ParametrosPersonas parametrosPersonas(clsEscrito& e, bool recurso)
{
    ParametrosPersonas p;
    p.objClase = &e;
    p.strObjeto = e.descripcion().strObjeto;
    p.strIdioma = QStringLiteral("C");
    p.strConPer = recurso ? "PERSONA_RECURRENTE_RECURSO" : "PERSONA_CONTRIBUYENTE_REQ";
    p.strConRep = recurso ? "PERSONA_REPRESENTANTE_RECURSO" : "PERSONA_REPRESENTANTE_REQ";
    p.strConMod = recurso ? "RECURSO_REPOSICION" : "CONTESTACION_REQUERIMIENTO";
    p.strNombre = recurso ? "F_RECU_PERSONAS" : "F_REQ_PERSONAS";
    p.strCabPer = recurso ? "RECU_REC_" : "CONT_CON_";
    p.strCabRep = recurso ? "RECU_REP_" : "CONT_REP_";
    p.booDatosBancarios = recurso;
    p.colRecurrente = e.colContribuyente();
    p.colRepresentante = e.colRepresentante();
    return p;
}

class EntornoAnexos : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_programa = qgetenv("ZKQ_PROGRAM_DIR");
        qputenv("ZKQ_PROGRAM_DIR", QByteArray(ZKQ_BUILD_PROGRAM_DIR));
        m_bdUsuario = nuevaBDUsuario(m_dir);
    }
    void TearDown() override
    {
        PRINCIPAL::LiberarModulo();
        qputenv("ZKQ_PROGRAM_DIR", m_programa);
    }

    // Starts the module for the letter on the test's user database.
    bool arrancar(clsEscrito& e, const QString& lectura = kLectura180(), const QString& idioma = QStringLiteral("C"))
    {
        e.strBDProgramaAyuda(lectura);
        e.strBDEscrituraTRV(m_bdUsuario);
        return PRINCIPAL::InicializarModulo(false, e.descripcion().strDocumento, idioma, e);
    }

    // The rows of a statement on the user database, each a list of texts.
    QList<QStringList> filas(const QString& consulta, const QVariantList& valores = {})
    {
        platform::sql::Database db;
        EXPECT_TRUE(db.open(m_bdUsuario, platform::sql::OpenMode::ReadOnly));
        QList<QStringList> out;
        platform::sql::Statement st = db.prepare(consulta);
        for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores[i]);
        while (st.isValid() && st.next()) {
            QStringList f;
            for (int i = 0; i < st.columnCount(); ++i) f << st.value(i).toString();
            out << f;
        }
        return out;
    }

    // A change made to the user database from outside the module.
    void sql(const QString& sentencia, const QVariantList& valores = {})
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(m_bdUsuario, platform::sql::OpenMode::Shared));
        EXPECT_TRUE(db.exec(sentencia, valores)) << sentencia.toStdString();
    }

    platform::ScopedRecordingUi m_ui;
    testsupport::TempDir m_dir;
    QString m_bdUsuario;
    QByteArray m_programa;
};

// The same on 1 June 2015, the year the letters' headers offer.
class EntornoAnexos2015 : public EntornoAnexos {
protected:
    void SetUp() override
    {
        EntornoAnexos::SetUp();
        platform::setClock([] { return QDateTime(QDate(2015, 6, 1), QTime(12, 0)); });
    }
    void TearDown() override
    {
        platform::setClock({});
        EntornoAnexos::TearDown();
    }
};

} // namespace anexos::pruebas
