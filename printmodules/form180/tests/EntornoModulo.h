#pragma once
// A program folder for runs of the print module as a process: a copy of the
// built definition database (with the print-module tables the definitions
// do not ship yet added in their least form), a data file and a parameter
// file made by the test, and the error file read back through the
// MI_FORMATO_LOG layout.

#include "platform/testsupport/TestFolders.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace pruebas180 {

struct RegistroError {
    int numero = 0;
    QString referencia;
    QString codigo;
    QString tipo;
    QString descripcion;
};

class EntornoModulo {
public:
    // p_booImpresosPrograma: the print layout the program ships (its
    // backgrounds and templates copied from the build) instead of the
    // fixture's small one.
    explicit EntornoModulo(bool p_booImpresosPrograma = false);

    QString carpetaPrograma() const { return m_dir.path() + QStringLiteral("/prog"); }
    QString carpetaEstado() const { return m_dir.path() + QStringLiteral("/estado"); }
    QString rutaBase() const { return carpetaPrograma() + QStringLiteral("/TRV180R15.MDB"); }
    QString ficheroDatos() const { return m_dir.file(QStringLiteral("datos.txt")); }
    QString ficheroErrores() const { return m_dir.file(QStringLiteral("errores.txt")); }
    QString ficheroParametros() const { return m_dir.file(QStringLiteral("parametros.ini")); }
    QString fichero(const QString& nombre) const { return m_dir.file(nombre); }
    // The folder parameter UNIDAD names unless a test says otherwise.
    QString carpetaUnidad() const { return m_dir.path() + QStringLiteral("/unidad"); }
    QString carpetaModulo() const { return carpetaPrograma() + QStringLiteral("/MODIMP"); }

    // A small print layout of document "180" in place of the shipped one,
    // so the tests know each page: 18001 presenter ("PRES"), 18002
    // declarant ("DEC"), 18003, 18006 and 18007 the PDF417 symbols ("PDF",
    // three to a page; the later two print only when one of theirs exists),
    // 18004 label, 18005 Internet sheet (mark NET "S"). The
    // backgrounds (MODIMP/_WMF) and the template library "KW15"
    // (MODIMP/PDF/KW15.PDF) carry the page code and its language
    // ("IMPRESO 18001" / "INPRIMAKIA 18001"), which the PDF text shows.
    // Installed by the constructor.
    void instalarImpresos();

    // Runs SQL on the copy of the definition database.
    void sql(const QString& sentencia);

    // A record of that type with the format's defaults and the given fields.
    QString registro(const QString& tipo, const QMap<QString, QString>& campos = {}) const;
    // The record with one field changed.
    QString conCampo(const QString& registro, const QString& campo, const QString& valor) const;
    // The presenter's records 0 and 6, announcing that many declarations
    // and recipients.
    QStringList presentador(int declaraciones, int perceptores) const;
    // Records 1, 8 and n records 2 of one declaration that passes every
    // rule (each recipient: base 1,000.00, rate 20 %, withholding 200.00).
    QStringList declaracion(const QString& nif, const QString& referencia, int perceptores) const;
    // A presentation that passes every rule: the presenter and two
    // declarations ("22222222J", "REF0000000001" and "44444444A",
    // "REF0000000002"), with n recipients each. Its first five lines are
    // records 0, 6, 1, 8 and 2.
    QStringList presentacionMinima(int perceptores = 1) const;
    void escribirDatos(const QByteArray& bytes);
    void escribirDatos(const QStringList& lineas, const QByteArray& finLinea = "\r\n");

    // The parameter file: FICHERODATOS, FICHEROERRORES, IDIOMA C, ZKQ S,
    // no copies, UNIDAD carpetaUnidad(), and the given keys of [Parametros]
    // on top.
    void escribirParametros(const QMap<QString, QString>& claves = {});

    // Runs the program on the parameter file; its exit status (-1 when it
    // crashed or did not end).
    int ejecutar(const QString& argumento);
    int ejecutar() { return ejecutar(ficheroParametros()); }
    QString salida() const { return m_salida; }

    // The error file's records, continuation records joined to their entry.
    QList<RegistroError> errores() const;
    // "CODIGO TIPO" of each record, in file order.
    QStringList codigos() const;

private:
    testsupport::TempDir m_dir;
    QString m_salida;
};

} // namespace pruebas180
