/*
 * Turns a data file into a sequence of PDF417 images, and checks and removes the control record of
 * data that was read back. For output, strNF_Origen must be given a source before booGenerar,
 * which puts the record in front of the data, compresses the result and encodes it block by block
 * into image files. The paths of those images stay in m_blocks until Borrar or the next run clears
 * them. For input, booExtraerRC splits off the record and builds it again from the remaining data
 * with strRegistroControl, so both directions depend on the same record layout.
 */
#include "toolkit/clsPDF.h"

#include "platform/FileWriting.h"
#include "toolkit/ToolkitHelpers.h"
#include "toolkit/clsCompresorPkware.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/BFG_STR.h"
#include "common/clsFicTemporal.h"

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Pdf417Encoder.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <stdexcept>

namespace toolkit {

using namespace BFG_FIC;
using BFG_FINI::StrLeerINI;
using BFG_STR::booTodoDigitos;
using toolkit::helpers::vbTrim;

namespace {

const QString kMarcador = QStringLiteral("ZKQCODIGO");
const QString kCola = QStringLiteral("ZKQ");
// The record is the 9-character marker, the data, blanks and the 3-character tail. Type A0 has 11
// data characters and so 77 blanks, type A1 has 38 and so 50. booExtraerRC reads the fields at
// fixed positions, so a change of any length here must be made there too.
constexpr int kLongitudRegistro = 100;
constexpr qint64 kTrozoCopia = 5000;

void infoBox(const QString& text, const QString& title = QString())
{
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, title);
}

QString description(const std::exception& e)
{
    return QString::fromLocal8Bit(e.what());
}

// A numeric field of the record: the absolute value, nine digits with
// leading zeros (longer when the number needs more).
QString campoNumerico(qint64 value)
{
    return QString::number(value < 0 ? -value : value).rightJustified(9, QLatin1Char('0'));
}

// "###,###,###,##0" with the regional thousands separator.
QString tamano(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the number of digits from it to the end is a
        // multiple of three: in 1234567 that is before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += platform::thousandsSeparator();
        out += digits.at(i);
    }
    return value < 0 ? QStringLiteral("-") + out : out;
}

// QFileInfo gives 0 for a file that does not exist, so a caller that must tell a missing file from
// an empty one has to check existence first, as strRegistroControl does.
qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

// Running totals: lngVocales adds to them, so one object that starts at zero must serve all the
// pieces of a file.
struct Counts {
    qint64 vowels = 0, digits = 0, blanks = 0;
};

// Counts of a piece of text: vowels (plain A E I O U, either case), digits
// and spaces. Line ends count as nothing, so a file can be counted in
// pieces of any size.
void lngVocales(QByteArrayView text, Counts& counts)
{
    for (const char c : text) {
        // These rules are part of the record format. With other rules here, booExtraerRC would
        // count differently from the record and reject type A1 data written before the change.
        switch (c) {
        case 'A': case 'E': case 'I': case 'O': case 'U':
        case 'a': case 'e': case 'i': case 'o': case 'u':
            ++counts.vowels;
            break;
        case ' ':
            ++counts.blanks;
            break;
        default:
            if (c >= '0' && c <= '9') ++counts.digits;
            break;
        }
    }
}

} // namespace

clsPDF::clsPDF()
{
    // The types booExtraerRC accepts. A type added here also needs its length in
    // strRegistroControl, where an unknown one keeps an expected length of 0 and gets no record.
    m_knownTypes = {QStringLiteral("A0"), QStringLiteral("A1")};
}

clsPDF::~clsPDF()
{
    if (m_booGenerado) Borrar();
}

// Forgets the results of the last run but deletes no file. m_booIniciado and the source name are
// left alone, because booGenerar calls this first and still needs them.
void clsPDF::reset()
{
    m_intNum_Bloques = 0;
    m_lngNum_Bloques_Necesarios = 0;
    m_blocks.clear();
    m_intContador = 0;
    m_booGenerado = false;
}

void clsPDF::Borrar()
{
    if (m_booIniciado && !m_compressedFile.isEmpty()) booBorrarFichero(m_compressedFile);
    if (m_booBorrarBMPsCreados) {
        // The files must go before reset, which drops the names and the count used here. Images
        // are kept on disk when m_booBorrarBMPsCreados is off, and the object then just forgets
        // their names.
        for (int i = 0; i < m_intNum_Bloques && i < m_blocks.size(); ++i) {
            booBorrarFichero(m_blocks[i]);
            m_blocks[i].clear();
        }
    }
    reset();
}

// Blocks are numbered from 1. The result is empty outside the range, and also for a block whose
// encoding failed, since its entry is added before the file is created.
QString clsPDF::strNF_Bloque(int16_t p_intInd) const
{
    if (p_intInd < 1 || p_intInd > m_intNum_Bloques || p_intInd > m_blocks.size()) return QString();
    return m_blocks.at(p_intInd - 1);
}

void clsPDF::strNF_Origen(const QString& value)
{
    try {
        m_strNF_Origen = vbTrim(value);
        if (m_strNF_Origen.isEmpty()) return;
        // Borrar deletes the file still named in m_compressedFile, so it has to run before the new
        // temporary name takes its place.
        Borrar();
        m_compressedFile = clsFicTemporal().strCrear();
        m_booIniciado = true;
    } catch (const std::exception& e) {
        infoBox(description(e), QStringLiteral("NF_ORIGEN"));
    }
}

void clsPDF::EscribirLog(const QString& line) const
{
    // booGenerar sets m_log from the settings before it writes its first line.
    if (!m_log) return;
    platform::writeTextLines(strComponerRuta(strDirectorioWindows(), QStringLiteral("Zkq.log")), {line},
                             platform::CodePage::Ansi1252, true);
}

// Runs the whole output path and returns m_booGenerado, which turns true only when each block has
// been encoded and its image written. The incoming value of p_booGenerarRC is not read; it is set
// to true once the settings are known, even if the run then fails.
bool clsPDF::booGenerar(bool& p_booGenerarRC)
{
    // Declared outside the try so that the catch block can still delete the temporary file.
    QString withRecord;
    try {
        reset();
        m_copy = false;

        const QString ini = strFicheroZKQ_INI();
        m_log = StrLeerINI(ini, QStringLiteral("PDF"), QStringLiteral("Debug"), QStringLiteral("N")).toUpper()
                == QLatin1String("S");
        m_copy = StrLeerINI(ini, QStringLiteral("PDF"), QStringLiteral("CopiaRC"), QStringLiteral("N")).toUpper()
                 == QLatin1String("S");
        // Only A0, in either case, selects that type; a missing or unknown value gives A1.
        const QString tipo =
            StrLeerINI(ini, QStringLiteral("PDF"), QStringLiteral("TipoRC"), QStringLiteral("A1")).toUpper()
                    == QLatin1String("A0")
                ? QStringLiteral("A0")
                : QStringLiteral("A1");
        p_booGenerarRC = true;

        if (!m_booIniciado) return false;

        const QDateTime now = platform::now();
        EscribirLog(QStringLiteral("Proceso de codificación iniciado a las ") + now.toString(QStringLiteral("HH:mm:ss"))
                    + QStringLiteral(" del día ") + now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("."));
        EscribirLog(QString());
        EscribirLog(QStringLiteral("  Generación de registro de control (RC): Sí."));
        EscribirLog(QStringLiteral("  Tipo de RC: ") + tipo);

        // Built from the source alone, before anything is put in front of it, so its size and
        // counts describe the data without the record. booExtraerRC compares them with the file it
        // gets after cutting the record off.
        const QString record = strRegistroControl(tipo, m_strNF_Origen);
        QString toCompress;
        bool compress = true;
        // Without a record toCompress stays empty. bPKWCompress returns false for an empty source
        // name, so the run ends with no symbols.
        if (record.isEmpty()) {
            EscribirLog(QStringLiteral("  Generación del RC: Error"));
        } else {
            EscribirLog(QStringLiteral("  Generación del RC: Ok"));
            withRecord = strCrearArchivoTemporal(QStringLiteral("PDF"));
            if (booAgregarRC(m_strNF_Origen, record, withRecord)) {
                const qint64 original = fileSize(m_strNF_Origen);
                const qint64 nuevo = fileSize(withRecord);
                EscribirLog(QStringLiteral("  RC agregado correctamente."));
                EscribirLog(QStringLiteral("    Tamaño del fichero original:   ") + tamano(original)
                            + QStringLiteral(" bytes."));
                EscribirLog(QStringLiteral("    Tamaño del fichero nuevo:      ") + tamano(nuevo)
                            + QStringLiteral(" bytes."));
                EscribirLog(QStringLiteral("    Diferencia:                    ") + tamano(nuevo - original)
                            + QStringLiteral(" bytes."));
                toCompress = withRecord;
            } else {
                // Symbols without their record would be read back as
                // corrupt, so the run stops here.
                EscribirLog(QStringLiteral("  Error: No se pudo agregar el RC al principio del fichero origen."));
                compress = false;
            }
        }

        if (compress) {
            clsCompresorPkware compressor;
            if (compressor.bPKWCompress(toCompress, m_compressedFile)) {
                EscribirLog(QStringLiteral("  Fichero comprimido correctamente."));
                EscribirLog(QStringLiteral("    Tamaño del fichero comprimido: ") + tamano(fileSize(m_compressedFile))
                            + QStringLiteral(" bytes."));
                m_encoder = std::make_unique<platform::Pdf417Encoder>();
                if (SetupEncoder()) {
                    EscribirLog(QStringLiteral("  Funcion SetupEncoder: Ok"));
                    if (booCodificarBloques()) {
                        EscribirLog(QStringLiteral("  Funcion Codificación: Ok"));
                        m_booGenerado = true;
                    } else {
                        EscribirLog(QStringLiteral("  Funcion Codificación: Error"));
                    }
                } else {
                    EscribirLog(QStringLiteral("  Funcion SetupEncoder: Error"));
                }
                // The encoder was given the compressed file as its input, so it is released before
                // that file is deleted.
                m_encoder.reset();
                // Only an intermediate result. The name stays in m_compressedFile, and the next
                // run has bPKWCompress write the file again.
                booBorrarFichero(m_compressedFile);
            } else {
                EscribirLog(QStringLiteral("  Error: No se pudo comprimir correctamente el fichero."));
            }
        }

        // The name is set before the record is added, so this also clears up after a failed
        // booAgregarRC.
        if (!withRecord.isEmpty()) booBorrarFichero(withRecord);
        m_intContador = 0;
        EscribirLog(QString());
        return m_booGenerado;
    } catch (const std::exception& e) {
        infoBox(description(e), QStringLiteral("Generar PDF"));
        m_intError = 200;
        m_encoder.reset();
        if (!withRecord.isEmpty()) booBorrarFichero(withRecord);
        return false;
    }
}

// Serves both directions: booGenerar writes its result, and booExtraerRC compares it with the
// record it has read. The text must therefore depend on nothing but the type and the contents of
// the file.
QString clsPDF::strRegistroControl(const QString& p_strTipo, const QString& p_strFichero)
{
    try {
        if (!booExisteFichero(p_strFichero)) {
            infoBox(QStringLiteral("No se encuentra el archivo '") + p_strFichero + QStringLiteral("'."),
                    QStringLiteral("strRegistroControl"));
            return QString();
        }
        const qint64 size = fileSize(p_strFichero);
        QStringList pieces{p_strTipo, campoNumerico(size)};
        int expected = 0;
        if (p_strTipo == QLatin1String("A0")) {
            // Two characters of type and nine of size.
            expected = 11;
        } else if (p_strTipo == QLatin1String("A1")) {
            // Two characters of type and four fields of nine: size, vowels, digits and blanks.
            expected = 38;
            // A size that needs more than nine digits is refused by the
            // length check whatever the counts are; they are not read.
            if (pieces.at(1).size() == 9) {
                QFile file(vbTrim(p_strFichero));
                if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("No se puede leer el fichero");
                Counts counts;
                while (!file.atEnd()) {
                    const QByteArray chunk = file.read(64 * 1024);
                    if (chunk.isEmpty()) break;
                    lngVocales(chunk, counts);
                }
                pieces << campoNumerico(counts.vowels) << campoNumerico(counts.digits) << campoNumerico(counts.blanks);
            }
        }
        const QString record = strConstruirRegistro(pieces, expected);
        // strConstruirRegistro returns an empty text when it fails, which this test catches as
        // well.
        if (record.size() != kLongitudRegistro) {
            infoBox(QStringLiteral("No se pudo generar el registro de control del PDF"));
            return QString();
        }
        return record;
    } catch (const std::exception& e) {
        infoBox(description(e), QStringLiteral("strRegistroControl"));
        return QString();
    }
}

QString clsPDF::strConstruirRegistro(const QStringList& pieces, int expectedLength)
{
    const QString data = pieces.join(QString());
    // A field with more than nine digits is refused here instead of shifting the ones behind it.
    // For type A0 a size of 1234567890 gives 12 characters where 11 are expected.
    if (data.size() != expectedLength) {
        infoBox(QStringLiteral("Error de longitud en el área de datos al generar el registro de control."));
        return QString();
    }
    const qsizetype blanks = kLongitudRegistro - kMarcador.size() - kCola.size() - data.size();
    // Data of more than 88 characters would make the number of blanks negative. It is held at 0,
    // and the length check below then refuses the record.
    const QString record = kMarcador + data + QString(qMax<qsizetype>(blanks, 0), QLatin1Char(' ')) + kCola;
    if (record.size() != kLongitudRegistro) {
        infoBox(QStringLiteral("Error al crear el registro de control del código de barras."));
        return QString();
    }
    return record;
}

bool clsPDF::booAgregarRC(const QString& dataFile, const QString& record, const QString& target)
{
    bool failed = false;
    try {
        if (record.size() != kLongitudRegistro)
            EscribirLog(QStringLiteral("Error: La longitud del registro RC no es correcto."));
        booBorrarFichero(target);
        QFile in(dataFile);
        // Checked before the target is opened: a character that the code page cannot hold would
        // not come back the same, and the comparison in booExtraerRC relies on an exact record.
        const QString refused = platform::unrepresentableMessage(QStringLiteral("el registro de control"), record);
        if (!refused.isEmpty()) {
            infoBox(refused, QStringLiteral("booAgregarRC"));
            failed = true;
        } else if (!in.open(QIODevice::ReadOnly)) {
            infoBox(QStringLiteral("No se puede abrir el fichero '") + dataFile + QStringLiteral("'."),
                    QStringLiteral("booAgregarRC"));
            failed = true;
        } else {
            platform::ReplacingFile out(target);
            if (target.isEmpty() || !out.open(QIODevice::WriteOnly)) {
                infoBox(QStringLiteral("No se puede crear el fichero '") + target + QStringLiteral("'."),
                        QStringLiteral("booAgregarRC"));
                failed = true;
            } else {
                const QByteArray head = platform::encode(record);
                bool written = out.write(head) == head.size();
                const qint64 size = in.size();
                // Full pieces first, then the remainder: 12000 bytes are read as 5000, 5000 and
                // 2000. A short read counts as a failure, so a source that shrinks during the copy
                // is noticed.
                for (qint64 i = 0; written && i < size / kTrozoCopia; ++i) {
                    const QByteArray chunk = in.read(kTrozoCopia);
                    written = chunk.size() == kTrozoCopia && out.write(chunk) == chunk.size();
                }
                if (written && size % kTrozoCopia != 0) {
                    const QByteArray rest = in.read(size % kTrozoCopia);
                    written = rest.size() == size % kTrozoCopia && out.write(rest) == rest.size();
                }
                // An incomplete copy is not committed.
                written = written && out.commit();
                if (!written) {
                    infoBox(QStringLiteral("No se puede escribir el fichero '") + target + QStringLiteral("'."),
                            QStringLiteral("booAgregarRC"));
                    failed = true;
                }
            }
            in.close();
            // The target must be exactly 100 bytes longer than the source, for example 12100 for
            // 12000. This holds only while the record encodes to one byte per character.
            if (!failed && fileSize(dataFile) + kLongitudRegistro != fileSize(target)) {
                EscribirLog(QStringLiteral("  Error: La longitud del fichero PDF codificado no es la esperada."));
                failed = true;
            }
        }
    } catch (const std::exception& e) {
        infoBox(description(e), QStringLiteral("booAgregarRC"));
        failed = true;
    }
    // Runs after a failure too, and the outcome of the copies does not change the result.
    if (m_copy) {
        // Debugging copies of the data, kept in the program's own state
        // folder and only when the setting asks for them.
        const QString folder = platform::stateFolder();
        const QString sin = strComponerRuta(folder, QStringLiteral("ZKQPDF_SIN_RC.TXT"));
        const QString con = strComponerRuta(folder, QStringLiteral("ZKQPDF_CON_RC.TXT"));
        platform::copyFileReplacing(dataFile, sin);
        platform::copyFileReplacing(target, con);
    }
    return !failed;
}

bool clsPDF::SetupEncoder()
{
    try {
        // booGenerar creates the encoder just before this call; without one, the catch below turns
        // the exception into false.
        if (!m_encoder) throw std::runtime_error("No se pudo cargar el codificador PDF417");
        if (!m_encoder->setDimType(platform::Pdf417Encoder::kDimRowsColumns)) {
            m_intError = 10;
            return false;
        }
        if (!m_encoder->setRowCol(m_intFormato, 0)) {
            m_intError = 20;
            return false;
        }
        if (!m_encoder->setEccPercent(10)) {
            m_intError = 30;
            return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Goes over the compressed file twice: once to count the blocks and once to draw them. The result
// is true only if the second pass delivers each counted block with its image.
bool clsPDF::booCodificarBloques()
{
    bool result = false;
    if (!m_booIniciado) return false;
    try {
        // Macro PDF417 gives each symbol its place in the sequence, which lets a reader join the
        // blocks again.
        m_encoder->enableMacro(true);
        if (m_compressedFile.isEmpty()) {
            m_intError = 40;
        } else {
            // Counting pass: it stops as soon as the data need more
            // symbols than allowed, before any is drawn.
            m_encoder->setInputFile(m_compressedFile);
            m_encoder->setBlockLimit(m_intNum_Maximo_Bloques);
            int status = m_encoder->encode();
            // A negative status makes the count 0, so an encoder error is reported below as 20 and
            // not as too many blocks.
            const int n = status < 0 ? 0 : m_encoder->blockCount();
            // Stored before the limit is tested, so the caller can still compare it with the
            // maximum when the run is refused.
            m_lngNum_Bloques_Necesarios = n;
            // The counting pass is ended and its limit replaced here, as the drawing pass sets the
            // input file again and starts from the first block.
            m_encoder->abort();
            m_encoder->setBlockLimit(0);
            if (n > m_intNum_Maximo_Bloques) {
                m_intError = 30;
            } else if (status < 0) {
                m_intError = 20;
            } else {
                status = m_encoder->setInputFile(m_compressedFile) ? 1 : -1;
                // Every block must be encoded and written: a sequence with
                // a block missing cannot be read back.
                bool everyBlock = status > 0 && n > 0;
                int i = 1;
                for (; status > 0 && i <= n; ++i) {
                    // The count and the list grow before the block is encoded. If a later block
                    // fails, Borrar still finds the images already made.
                    m_intNum_Bloques = int16_t(i);
                    m_blocks.append(QString());
                    status = m_encoder->encode();
                    if (status <= 0) {
                        everyBlock = false;
                        break;
                    }
                    m_blocks[i - 1] = clsFicTemporal().strCrear();
                    // A failed image does not stop the loop; the remaining blocks are still
                    // encoded, but the result is false.
                    if (m_blocks[i - 1].isEmpty() || !m_encoder->makeImage(m_blocks[i - 1])) everyBlock = false;
                }
                result = everyBlock && m_intNum_Bloques == n;
                if (status < 0) m_intError = 20;
            }
        }
    } catch (const std::exception&) {
        m_intError = 200;
        result = false;
    }
    // Reached after success, refusal and exception alike, so no encoding job stays open.
    if (m_encoder) m_encoder->abort();
    return result;
}

// Writes the data without its record to a new temporary file and reports problems as a code: "-"
// for a missing file or an exception, "C" when the file cannot be split, "F" for an unknown type
// or a size that is not all digits, "L" for a wrong size and "V" for a record that does not match
// the data. Once the temporary file is created, its path is returned even with a code, so the
// caller has to delete it in that case too.
bool clsPDF::booExtraerRC(const QString& p_strFicheroConRC, QString& p_strFicheroSinRC, QString& p_strCodigoError)
{
    p_strFicheroSinRC.clear();
    p_strCodigoError.clear();
    try {
        if (!booExisteFichero(p_strFicheroConRC)) {
            infoBox(QStringLiteral("No se encontró el fichero para extraer el RC: '") + p_strFicheroConRC
                    + QStringLiteral("'."));
            p_strCodigoError = QStringLiteral("-");
            return false;
        }
        const QString out = strCrearArchivoTemporal(QStringLiteral("LPDF"));
        p_strFicheroSinRC = out;
        const qint64 size = fileSize(p_strFicheroConRC);
        // A file of fewer than 100 bytes cannot hold a record, so nothing is cut from it and it is
        // handled as plain data.
        const qint64 head = size >= kLongitudRegistro ? kLongitudRegistro : 0;
        QString header;
        if (!booExtraerCadenaFichero(p_strFicheroConRC, out, head, header)) p_strCodigoError = QStringLiteral("C");
        // An empty file has no record to check and is accepted as it is.
        if (p_strCodigoError.isEmpty() && size > 0) {
            // Counted from 0, the marker takes positions 0 to 8, the type 9 and 10, the size 11 to
            // 19 and the tail 97 to 99.
            if (header.left(9) == kMarcador && header.mid(97, 3) == kCola) {
                const QString tipo = header.mid(9, 2);
                const QString campo = header.mid(11, 9);
                // The order matters: the size must be known to be all digits before it is
                // converted, because toLongLong gives 0 for other text, and the costly reading of
                // the whole file comes last.
                if (!m_knownTypes.contains(tipo.toUpper())) {
                    p_strCodigoError = QStringLiteral("F");
                } else if (!booTodoDigitos(campo)) {
                    p_strCodigoError = QStringLiteral("F");
                } else if (campo.toLongLong() != fileSize(out)) {
                    // A field of "000012000" requires exactly 12000 bytes after the record is cut
                    // off.
                    p_strCodigoError = QStringLiteral("L");
                } else if (strRegistroControl(tipo, out) != header) {
                    // The whole record is compared, so for type A1 a digit read as a letter is
                    // noticed although the size is still right.
                    p_strCodigoError = QStringLiteral("V");
                }
            } else {
                QString none;
                // No record was found, so the 100 bytes cut above were data. The file is extracted
                // again with nothing cut, and having no record is not an error.
                if (!booExtraerCadenaFichero(p_strFicheroConRC, out, 0, none)) p_strCodigoError = QStringLiteral("C");
            }
        }
        return p_strCodigoError.isEmpty();
    } catch (const std::exception& e) {
        infoBox(description(e), QStringLiteral("booExtraerRC"));
        p_strCodigoError = QStringLiteral("-");
        return false;
    }
}

} // namespace toolkit
