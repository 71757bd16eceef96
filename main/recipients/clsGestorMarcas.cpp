/*
 * Works out the mark of a recipient line from its findings and keeps marks by key for later
 * lookup. strMarcaLinea fills a clsGestorMarcas with the codes that can give the NIF mark, then
 * corrects its answer by the field of the finding. ClsAlmacenarMarcas is independent of that and
 * just stores what it is given. In both stores a repeated key is reported in a message box, not
 * thrown, so the caller carries on.
 */
#include "recipients/clsGestorMarcas.h"

#include "common/RunTimeError.h"

namespace recipients {

namespace {

const QString kNif = QStringLiteral("*");

void cajaError(const QString& titulo, const QString& texto)
{
    if (titulo.isEmpty())
        common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
    else
        platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

} // namespace

void clsGestorMarcas::AgregarMarca(int32_t p_lngCodigoError, const QString& p_strMarca)
{
    if (!m_colMarcas.add(p_strMarca, strClave(p_lngCodigoError)))
        cajaError(QString(), common::runTimeErrorText(common::rterr::DuplicateKey));
}

QString clsGestorMarcas::strObtenerMarca(int32_t p_lngCodigoError) const
{
    const QVariant* m = m_colMarcas.find(strClave(p_lngCodigoError));
    // A code without a mark of its own gets the default, "@" unless the caller changed it.
    return m ? m->toString() : strMarcaDefecto;
}

QString strMarcaLinea(const QList<Hallazgo>& p_colHallazgos)
{
    if (p_colHallazgos.isEmpty()) return QString();
    clsGestorMarcas gestor;
    gestor.AgregarMarca(2, kNif);
    gestor.AgregarMarca(74, kNif);
    for (const Hallazgo& h : p_colHallazgos) {
        // The NIF mark says a NIF change can mend the line, so it is kept
        // for findings on the recipient's NIF: the same code on any other
        // field is an ordinary error.
        const QString campo = common::trimBlanks(h.strCampo).toUpper();
        const bool booCampoNif = campo == QLatin1String("NIFPERC");
        QString marca;
        // Code 1 is not registered above, so on any other field it falls through to the default
        // mark. Code 2 gives "*" on NIFPERC and "@" on another field.
        if (h.lngCodigo == 1 && campo == QLatin1String("NIFPERC"))
            marca = kNif;
        else
            marca = gestor.strObtenerMarca(h.lngCodigo);
        if (marca == kNif && !booCampoNif) marca = gestor.strMarcaDefecto;
        // The first finding that is not a NIF one decides the line; reaching the end means that
        // all were NIF findings.
        if (marca != kNif) return marca;
    }
    return kNif;
}

void ClsAlmacenarMarcas::Vaciar()
{
    m_colMarcas.clear();
}

void ClsAlmacenarMarcas::AsignarMarca(const QString& p_strkey, const QString& p_strMarca)
{
    if (!m_colMarcas.add(p_strMarca, p_strkey))
        cajaError(QStringLiteral("Asignar Marca"), common::runTimeErrorText(common::rterr::DuplicateKey));
}

bool ClsAlmacenarMarcas::booRecuperarMarca(const QString& p_strkey, QString& p_strMarca) const
{
    // The caller gets a blank mark when the key is unknown, not the text it passed in.
    p_strMarca = QStringLiteral(" ");
    const QVariant* m = m_colMarcas.find(p_strkey);
    if (!m) return false;
    p_strMarca = m->toString();
    return true;
}

} // namespace recipients
