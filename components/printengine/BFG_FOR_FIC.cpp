/*
 * Turns definition rows into fixed-width record layouts, writes and reads record text with them,
 * and copies byte ranges out of files. colFormatoDeFilas groups the rows into records and fields,
 * and ObtenerValoresCalculados then turns widths into character positions. Writing a record needs
 * only the widths and the order of its fields, while identifying a record and extracting values
 * read POS_INI and POS_FIN, so a layout put together by hand must have its positions calculated
 * before text is read with it. The objects are shared pointers, and an identifying field sits in
 * two lists of its record as one object.
 */
#include "printengine/BFG_FOR_FIC.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/FileWriting.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "printengine/Utilidades.h"

#include <QFile>

namespace printengine::BFG_FOR_FIC {

namespace {

// Untitled: what failed is told by the text, never by a routine's name.
void caja(const QString& texto)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

// A box without a title of its own: the program's default one.
void cajaSinTitulo(const QString& texto)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

QString duplicado() { return common::runTimeErrorText(common::rterr::DuplicateKey); }

// A linear search that ignores case. It dereferences the elements without testing them, so the
// lists must hold no null pointer; the two booAgregar procedures refuse nulls before adding.
template <typename T>
bool contiene(const QList<std::shared_ptr<T>>& lista, const QString& nombre, QString T::*miembro)
{
    for (const auto& e : lista)
        if (QString::compare((*e).*miembro, nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

FormatoPtr colNuevoFormato(const QString& nombre)
{
    auto f = std::make_shared<Formato>();
    f->FTO_NOM = codigo(nombre);
    return f;
}

RegistroPtr colNuevoRegistro(const QString& nombre)
{
    auto r = std::make_shared<Registro>();
    r->REG_NOM = codigo(nombre);
    return r;
}

// With a record given, a refused field comes back as null after booAgregarCampo has shown the
// reason. Without one the field is returned loose and its name is compared with nothing.
CampoPtr colNuevoCampo(const QString& nombre, const QString& tipo, const QString& valor, int32_t longitud,
                       bool defineTipo, const RegistroPtr& registro)
{
    auto c = std::make_shared<Campo>();
    c->CPO_NOM = codigo(nombre);
    c->CPO_TIP = codigo(tipo);
    c->CPO_VAL = codigo(valor);
    c->CPO_LON = longitud;
    c->CPO_DEFINE_TIPO = defineTipo;
    if (registro && !booAgregarCampo(registro, c)) return nullptr;
    return c;
}

RegistroPtr colRegistroFormato(const FormatoPtr& formato, const QString& nombre)
{
    // Stored record names went through codigo when they were made, so the name sought goes through
    // it too and an exact comparison is enough. A null format ends in the same message as an
    // unknown name.
    const QString n = codigo(nombre);
    if (formato)
        for (const auto& r : formato->FTO_REGS)
            if (r->REG_NOM == n) return r;
    cajaSinTitulo(platform::textIn(QStringLiteral("Error al recuperar el registro '%1' del formato. Error: %2"),
                                   QStringLiteral("Errorea formatuaren '%1' erregistroa berreskuratzean. Errorea: %2"))
                      .arg(nombre, common::runTimeErrorText(common::rterr::SubscriptOutOfRange)));
    return nullptr;
}

bool booAgregarRegistro(const FormatoPtr& formato, const RegistroPtr& registro)
{
    // The null tests come first because contiene needs the record's name. A null argument and a
    // repeated name give the same box and the same false.
    if (!formato || !registro || contiene(formato->FTO_REGS, registro->REG_NOM, &Registro::REG_NOM)) {
        caja(duplicado());
        return false;
    }
    formato->FTO_REGS.append(registro);
    return true;
}

bool booAgregarCampo(const RegistroPtr& registro, const CampoPtr& campo)
{
    if (!registro || !campo || contiene(registro->REG_CPOS, campo->CPO_NOM, &Campo::CPO_NOM)) {
        caja(duplicado());
        return false;
    }
    registro->REG_CPOS.append(campo);
    // Both lists point to the same object, so the positions calculated through REG_CPOS are the
    // ones booIdentificarRegistro reads through REG_CPOS_TIPO.
    if (campo->CPO_DEFINE_TIPO) registro->REG_CPOS_TIPO.append(campo);
    return true;
}

// Positions start at 1 and both ends count: widths 3 and 5 give 1 to 3 and 4 to 8, with a record
// length of 8. A free-length field of width 0 after them gets 9 to 8, and any field after that one
// would start at 9 too, which is why the free one must be last. Run this again after changing a
// width or adding a field.
void ObtenerValoresCalculados(const FormatoPtr& formato)
{
    if (!formato) return;
    for (const auto& r : formato->FTO_REGS) {
        int32_t posicion = 1;
        for (const auto& c : r->REG_CPOS) {
            c->POS_INI = posicion;
            c->POS_FIN = posicion + c->CPO_LON - 1;
            posicion = c->POS_FIN + 1;
        }
        r->REG_LONGITUD = r->REG_CPOS.isEmpty() ? 0 : r->REG_CPOS.last()->POS_FIN;
    }
}

QString strValorCampo(const Campo& campo, const QString& valor)
{
    // In a numeric field of width 8, 12.345 becomes 00012345; with width 4 it becomes 2345,
    // because the rightmost digits are kept. An empty value becomes all zeros.
    if (campo.CPO_TIP == QLatin1String("NUM")) {
        QString digitos;
        for (const QChar c : valor)
            if (c >= u'0' && c <= u'9') digitos += c;
        if (campo.CPO_LON <= 0) return digitos;
        if (digitos.size() > campo.CPO_LON) return digitos.right(campo.CPO_LON);
        return digitos.rightJustified(campo.CPO_LON, u'0');
    }
    const QString t = valor.trimmed();
    if (campo.CPO_LON <= 0) return t;
    return t.left(campo.CPO_LON).leftJustified(campo.CPO_LON, u' ');
}

// Stricter than strValorCampo, which would drop a comma without a word: 1,5 is refused for a
// numeric field here. An empty value fits any field.
bool booValorCabe(const Campo& campo, const QString& valor)
{
    const QString t = valor.trimmed();
    if (campo.CPO_TIP == QLatin1String("NUM")) {
        for (const QChar c : t)
            if (c < u'0' || c > u'9') return false;
    }
    return campo.CPO_LON <= 0 || t.size() <= campo.CPO_LON;
}

QString strGenerarRegistro(const RegistroPtr& registro, const common::Coleccion& valores)
{
    if (!registro) return QString();
    QString texto;
    for (const auto& c : registro->REG_CPOS) {
        QString valor;
        if (c->CPO_DEFINE_TIPO) {
            // An identifying field takes its fixed value even when valores holds an entry of that
            // name, otherwise the record could not be recognised again.
            valor = c->CPO_VAL;
        } else if (const QVariant* v = valores.find(c->CPO_NOM)) {
            valor = v->toString();
        } else {
            caja(common::runTimeErrorText(common::rterr::InvalidArgument));
            cajaSinTitulo(platform::textIn(QStringLiteral("No se pudo recuperar el valor del campo '%1'."),
                                           QStringLiteral("Ezin izan da '%1' eremuaren balioa berreskuratu."))
                              .arg(c->CPO_NOM));
        }
        // A value cut to its width would spoil the record: refused.
        if (!booValorCabe(*c, valor)) {
            caja(platform::textIn(QStringLiteral("El valor '%1' no cabe en el campo '%2' del registro '%3' (%4 "
                                                 "caracteres%5)."),
                                  QStringLiteral("'%1' balioa ez da '%3' erregistroko '%2' eremuan sartzen (%4 "
                                                 "karaktere%5)."))
                     .arg(valor.trimmed(), c->CPO_NOM, registro->REG_NOM)
                     .arg(c->CPO_LON)
                     .arg(c->CPO_TIP == QLatin1String("NUM")
                              ? platform::textIn(QStringLiteral(", solo cifras"), QStringLiteral(", zifrak soilik"))
                              : QString()));
            return QString();
        }
        // The value is known to fit by now, so strValorCampo only trims and fills. Without the
        // test above, 12345 in a four-digit field would be written as 2345.
        texto += strValorCampo(*c, valor);
    }
    return texto;
}

QString strExtraerCampoRegistro(const QString& texto, const Campo& campo)
{
    const qsizetype inicio = campo.POS_INI;
    // A start below 1 means the positions were never calculated. A text that ends inside the field
    // gives the part present: positions 4 to 8 of a six-character text yield characters 4 to 6.
    if (inicio < 1 || texto.size() < inicio) return QString();
    const qsizetype fin = campo.CPO_LON <= 0 ? texto.size() : qMin<qsizetype>(campo.POS_FIN, texto.size());
    if (fin < inicio) return QString();
    return texto.mid(inicio - 1, fin - inicio + 1).trimmed();
}

// The first record in list order whose identifying fields all match wins. A record without such
// fields matches any text, so it hides those listed after it. The comparison is exact: a numeric
// fixed value must be kept at full width, as 001 and not 1, because it is zero-filled when
// written. nombre is left alone when nothing matches.
bool booIdentificarRegistro(const FormatoPtr& formato, const QString& texto, QString& nombre)
{
    if (!formato) return false;
    for (const auto& r : formato->FTO_REGS) {
        bool coincide = true;
        for (const auto& c : r->REG_CPOS_TIPO)
            if (strExtraerCampoRegistro(texto, *c) != c->CPO_VAL) {
                coincide = false;
                break;
            }
        if (coincide) {
            nombre = r->REG_NOM;
            return true;
        }
    }
    return false;
}

// The keys are the field names strGenerarRegistro looks up, so the result can be fed back to it.
// Filling blanks are gone from the values.
std::shared_ptr<common::Coleccion> colValoresRegistro(const QString& texto, const RegistroPtr& registro)
{
    if (!registro) return nullptr;
    auto valores = common::newColeccion();
    for (const auto& c : registro->REG_CPOS) valores->add(strExtraerCampoRegistro(texto, *c), c->CPO_NOM);
    return valores;
}

bool booExtraerCadenadeFichero(const QString& fichero, int64_t inicio, int64_t longitud, QString& destino,
                               bool aFichero)
{
    if (aFichero && destino.isEmpty()) destino = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKQ"));
    // Blocks are appended to destino further down, so text left from an earlier call has to go
    // first.
    if (!aFichero) destino.clear();
    QFile origen(fichero);
    if (!origen.open(QIODevice::ReadOnly)) {
        caja(common::runTimeErrorText(common::rterr::FileNotFound));
        return false;
    }
    // For a file of 10 bytes, start 1 with length 10 passes and start 2 with length 10 does not.
    // Length 0 is accepted and gives an empty copy.
    if (inicio < 1 || longitud < 0 || inicio - 1 + longitud > origen.size()) {
        caja(
            platform::textIn(
                QStringLiteral("El tramo de %1 bytes desde la posición %2 pasa del final del fichero '%3' (%4 bytes)."),
                QStringLiteral(
                    "%2. posiziotik hasitako %1 byteko zatiak '%3' fitxategiaren amaiera gainditzen du (%4 byte)."))
                .arg(longitud)
                .arg(inicio)
                .arg(fichero)
                .arg(origen.size()));
        return false;
    }
    platform::ReplacingFile salida(aFichero ? destino : QString());
    if (aFichero) {
        if (!salida.open(QIODevice::WriteOnly)) {
            caja(common::runTimeErrorText(common::rterr::PathFileAccessError));
            return false;
        }
    }
    if (!origen.seek(inicio - 1)) {
        caja(common::runTimeErrorText(common::rterr::BadRecordNumber));
        return false;
    }
    constexpr int64_t kBloque = 5000;
    // A length of 12000 is read as 5000, 5000 and 2000 bytes. A short read or write ends the copy
    // as a device error. Decoding each block by itself depends on no character being split between
    // two blocks.
    for (int64_t resto = longitud; resto > 0;) {
        const int64_t n = qMin(resto, kBloque);
        const QByteArray bloque = origen.read(n);
        if (bloque.size() != n || (aFichero && salida.write(bloque) != n)) {
            caja(common::runTimeErrorText(common::rterr::DeviceIoError));
            return false;
        }
        // Read as the system's text, in its ANSI page: one character a byte.
        if (!aFichero) destino += platform::decode(bloque);
        resto -= n;
    }
    if (aFichero && !salida.commit()) {
        caja(common::runTimeErrorText(common::rterr::DeviceIoError));
        return false;
    }
    return true;
}

FormatoPtr colFormatoDeFilas(const QString& nombre, const common::Coleccion& filas)
{
    FormatoPtr formato = colNuevoFormato(nombre);
    RegistroPtr actual;
    QString nombreActual;
    for (const auto& f : filas) {
        const ColeccionPtr fila = colDe(f.value);
        if (!fila) continue;
        auto txt = [&](const char* columna) {
            const QVariant* v = fila->find(QString::fromLatin1(columna));
            return v ? v->toString() : QString();
        };
        // A change of REGISTRO starts a record, so the rows must come grouped: names A, B, A would
        // try to add A twice and the result is null. The test on actual makes the first row open a
        // record even when its name is empty.
        if (!actual || txt("REGISTRO") != nombreActual) {
            nombreActual = txt("REGISTRO");
            actual = colNuevoRegistro(nombreActual);
            if (!booAgregarRegistro(formato, actual)) return nullptr;
        }
        // A width that lngNumero cannot read and throws on stays 0, which means free length.
        int32_t longitud = 0;
        try {
            longitud = lngNumero(txt("LONGITUD"));
        } catch (...) {
        }
        colNuevoCampo(txt("CAMPO"), txt("TIPO"), txt("VAL_DEFECTO"), longitud,
                      codigo(txt("DEFINE_REG")) == QLatin1String("S"), actual);
    }
    // Has to follow the loop, since a position depends on the widths of the fields before it.
    ObtenerValoresCalculados(formato);
    return formato;
}

} // namespace printengine::BFG_FOR_FIC
