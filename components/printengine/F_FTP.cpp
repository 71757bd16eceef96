#include "printengine/F_FTP.h"

#include "common/BFG_FIC.h"
#include "platform/TextLanguage.h"
#include "printengine/B_DOCZKQ.h"
#include "platform/Clock.h"
#include "platform/HiddenPasswords.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QThread>

namespace printengine {

namespace {

int px(int twips) { return twips / 15; }

// Lets window messages run for about the given time.
void esperar(int ms)
{
    QCoreApplication::processEvents();
    QThread::msleep(ulong(ms));
    QCoreApplication::processEvents();
}

} // namespace

F_FTP::F_FTP(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(px(5850), px(375));
    for (int i = 0; i < 2; ++i) {
        m_img[i] = new QLabel(this);
        m_img[i]->setGeometry(px(60), px(60), px(240), px(240));
        m_img[i]->setPixmap(style()->standardIcon(i ? QStyle::SP_ArrowDown : QStyle::SP_ComputerIcon).pixmap(px(240)));
    }
    m_img[0]->hide();
    m_lblMensaje = new QLabel(this);
    m_lblMensaje->setGeometry(px(480), px(60), px(5235), px(240));
    QFont f(QStringLiteral("Small Fonts"));
    f.setPointSizeF(6.75);
    m_lblMensaje->setFont(f);
    m_ctl.fnEspera = [] { QCoreApplication::processEvents(); };
}

F_FTP::~F_FTP() = default;

QString RegistroArchivos::Entrada::strRutaLocal() const { return BFG_FIC::strComponerRuta(carpetaLocal, archivo); }

void RegistroArchivos::Agregar(const QString& p_strArchivo, const QString& p_strServidor, const QString& p_strLocal,
                               bool p_booComprimido)
{
    Entrada e{p_strArchivo, p_strServidor, p_strLocal};
    if (p_booComprimido)
        comprimido = e;
    else
        archivos.append(e);
}

void RegistroArchivos::Vaciar()
{
    archivos.clear();
    comprimido.reset();
}

QString F_FTP::strCarpetaServidor(const QString& p_strSubRuta)
{
    const QString s = p_strSubRuta.trimmed();
    if (s.isEmpty()) return QStringLiteral("\\");
    return s.startsWith(QLatin1Char('\\')) ? s : QLatin1Char('\\') + s;
}

void F_FTP::Mostrar()
{
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->geometry().center() - rect().center());
    show();
    m_mostrado = true;
    esperar(100);
}

void F_FTP::Descargar()
{
    m_mostrado = false;
    close();
}

void F_FTP::AgregarArchivo(const QString& p_strArchivo, const QString& p_strSubRutaFTP,
                           const QString& p_strRutaDestino, bool p_booComprimido)
{
    m_registro.Agregar(p_strArchivo, p_strSubRutaFTP, p_strRutaDestino, p_booComprimido);
}

void F_FTP::AgregarError(const QString& p_strTexto)
{
    m_errores.append(platform::now().toString(QStringLiteral("yyyy-MM-dd,HH:mm:ss")) + QStringLiteral(" => ")
                     + platform::hidePasswords(p_strTexto));
}

void F_FTP::Mensaje(const QString& p_strTexto)
{
    if (!m_mostrado) return;
    m_lblMensaje->setText(p_strTexto);
    m_lblMensaje->repaint();
    esperar(100);
}

bool F_FTP::booEjecutar(int p_intTipo, const QString& p_strComando)
{
    m_ctl.lngSegundosLimite = lngSegundosLimite;
    if (p_intTipo == 1) {
        m_ctl.setURL(strURL);
        m_ctl.setUserName(strUsuario);
        m_ctl.setPassword(strPassword);
        return true;
    }
    if (p_intTipo != 2) return true;
    if (m_ctl.Execute(p_strComando)) return true;
    // The control has already aborted a command past its limit and closed
    // the session, so the next command starts afresh.
    AgregarError(m_ctl.booTiempoAgotado() ? QStringLiteral("Tiempo de espera agotado.") : m_ctl.ResponseInfo());
    return false;
}

bool F_FTP::booTransferirArchivos(bool p_booForzarTransferencia, bool& p_booFTP_Realizado)
{
    p_booFTP_Realizado = false;
    if (m_registro.archivos.isEmpty() && !m_registro.comprimido) return true;

    QList<Entrada> elegidos;
    for (const Entrada& e : m_registro.archivos) {
        if (p_booForzarTransferencia) {
            elegidos.append(e);
            continue;
        }
        Mensaje(platform::textIn(QStringLiteral("Comprobando %1"), QStringLiteral("%1 egiaztatzen"))
                    .arg(BFG_FIC::strExtraerNombre(e.strRutaLocal())));
        if (!BFG_FIC::booExisteFichero(e.strRutaLocal())) elegidos.append(e);
    }
    if (elegidos.isEmpty()) return true;

    p_booFTP_Realizado = true;
    m_img[0]->hide();
    m_img[1]->show();
    m_img[1]->repaint();
    esperar(100);

    bool fallo = false;
    Mensaje(platform::textIn(QStringLiteral("Conectando ..."), QStringLiteral("Konektatzen ...")));
    if (!booEjecutar(1, QString())) fallo = true;
    if (m_registro.comprimido) elegidos = {*m_registro.comprimido};

    for (const Entrada& e : elegidos) {
        const QString carpetaServidor = strCarpetaServidor(e.carpetaServidor);
        Mensaje(platform::textIn(QStringLiteral("Recuperando %1 ..."), QStringLiteral("%1 berreskuratzen ..."))
                    .arg(carpetaServidor));
        if (fallo) break;
        // The name comes from a document file: it must stay one name in the
        // local folder.
        if (!B_DOCZKQ::booNombreSeguro(e.archivo.trimmed())) {
            AgregarError(QStringLiteral("Nombre de archivo no válido: '") + e.archivo + QStringLiteral("'."));
            fallo = true;
            break;
        }
        const QString local = e.strRutaLocal();
        if (BFG_FIC::booExisteFichero(local)) BFG_FIC::booBorrarFichero(local);
        if (!booEjecutar(2, QStringLiteral("CD ") + carpetaServidor)) {
            fallo = true;
            break;
        }
        const QString carpeta = BFG_FIC::strExtraerRuta(local, true);
        if (!carpeta.isEmpty() && !BFG_FIC::booExisteCarpeta(carpeta) && !BFG_FIC::booCrearCarpetaExtendida(carpeta)) {
            AgregarError(QStringLiteral("No se pudo crear la carpeta '") + carpeta + QStringLiteral("'."));
            fallo = true;
            break;
        }
        if (!booEjecutar(2, QStringLiteral("GET ") + e.archivo + QLatin1Char(' ') + local)) {
            fallo = true;
            break;
        }
        if (!BFG_FIC::booExisteFichero(local)) {
            AgregarError(QStringLiteral("No se transfirió el archivo '") + local + QStringLiteral("'."));
            fallo = true;
            break;
        }
    }
    booEjecutar(2, QStringLiteral("CLOSE"));
    return !fallo;
}

} // namespace printengine
