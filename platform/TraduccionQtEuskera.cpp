/*
 * Gives Qt's own dialogs, boxes and context menus their Basque texts from a table compiled into
 * the program. Installing puts a translator over that table on the application, and Qt then asks
 * it for each text by context and source text. What the table lacks is left to the other
 * translators or shown as Qt wrote it. One static pointer remembers the installed translator, so
 * that a later call can take it down or replace it.
 */
#include "platform/TraduccionQtEuskera.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace platform {

namespace {

// The source text Qt asks to be translated, in its context, and its Basque.
// The standard buttons' texts are kept with the UI service's own table.
struct TextoQt {
    // The context Qt looks the text up under, usually the name of the class that shows it. It is
    // compared byte for byte.
    const char* contexto;
    // Must equal Qt's source text exactly, with its "&", "%1", line breaks and trailing spaces
    // ("Show " ends in one). A row that differs by one character is never found, and the text
    // stays untranslated without any warning.
    const char* qt;
    // Read as UTF-8. It has to keep the "%1" markers, since Qt fills them in after translating.
    // The "&" marks the shortcut key and may sit on another letter: "Cu&t" becomes "E&baki", so
    // the key goes from T to B. Two entries shown together should not share one.
    const char* vasco;
};
// The same source text needs a row for each context that uses it, as "&Undo" has for QLineEdit and
// for QWidgetTextControl. Should a pair of context and text be repeated, the first row wins.
constexpr TextoQt kTextos[] = {
    // The file and folder choosers.
    {"QFileDialog", "Look in:", "Begiratu hemen:"},
    {"QFileDialog", "Directory:", "Karpeta:"},
    // Not Alt+I: the chooser's "&Ireki".
    {"QFileDialog", "File &name:", "&Fitxategi-izena:"},
    {"QFileDialog", "Files of type:", "Fitxategi mota:"},
    {"QFileDialog", "Directories", "Karpetak"},
    {"QFileDialog", "Files", "Fitxategiak"},
    {"QFileDialog", "All Files (*)", "Fitxategi guztiak (*)"},
    {"QFileDialog", "Back", "Atzera"},
    {"QFileDialog", "Go back", "Joan atzera"},
    {"QFileDialog", "Forward", "Aurrera"},
    {"QFileDialog", "Go forward", "Joan aurrera"},
    {"QFileDialog", "Parent Directory", "Goiko karpeta"},
    {"QFileDialog", "Go to the parent directory", "Joan goiko karpetara"},
    {"QFileDialog", "Create New Folder", "Sortu karpeta berria"},
    {"QFileDialog", "Create a New Folder", "Sortu karpeta berri bat"},
    {"QFileDialog", "List View", "Zerrenda-ikuspegia"},
    {"QFileDialog", "Change to list view mode", "Aldatu zerrenda-ikuspegira"},
    {"QFileDialog", "Detail View", "Xehetasun-ikuspegia"},
    {"QFileDialog", "Change to detail view mode", "Aldatu xehetasun-ikuspegira"},
    {"QFileDialog", "Sidebar", "Alboko barra"},
    {"QFileDialog", "List of places and bookmarks", "Lekuen eta laster-marken zerrenda"},
    {"QFileDialog", "&Rename", "&Berrizendatu"},
    {"QFileDialog", "&Delete", "&Ezabatu"},
    {"QFileDialog", "Show &hidden files", "Erakutsi fitxategi &ezkutuak"},
    {"QFileDialog", "&New Folder", "Karpeta &berria"},
    {"QFileDialog", "New Folder", "Karpeta berria"},
    {"QFileDialog", "Show ", "Erakutsi "},
    {"QFileDialog", "Recent Places", "Azken lekuak"},
    {"QFileDialog", "Open", "Ireki"},
    {"QFileDialog", "Save As", "Gorde honela"},
    {"QFileDialog", "Find Directory", "Bilatu karpeta"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Ziur zaude '%1' ezabatu nahi duzula?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' idazketaren aurka babestuta dago.\nHala ere ezabatu nahi duzu?"},
    {"QFileDialog", "Could not delete directory.", "Ezin izan da karpeta ezabatu."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 badago lehendik.\nOrdeztu nahi duzu?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nEz da fitxategia aurkitu.\nEgiaztatu fitxategi-izena zuzena dela."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nEz da karpeta aurkitu.\nEgiaztatu karpeta-izena zuzena dela."},
    // What the chooser's lists show.
    {"QFileSystemModel", "Name", "Izena"},
    {"QFileSystemModel", "Size", "Tamaina"},
    {"QFileSystemModel", "Type", "Mota"},
    {"QFileSystemModel", "Kind", "Mota"},
    {"QFileSystemModel", "Date Modified", "Aldatze-data"},
    {"QFileSystemModel", "Computer", "Ordenagailua"},
    {"QFileSystemModel", "My Computer", "Nire ordenagailua"},
    {"QFileSystemModel", "Invalid filename", "Fitxategi-izen baliogabea"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation marks.",
     "<b>Ezin da \"%1\" izena erabili.</b><p>Erabili beste izen bat, karaktere gutxiagorekin edo puntuazio-markarik "
     "gabe."},
    {"QAbstractFileIconProvider", "Drive", "Unitatea"},
    {"QAbstractFileIconProvider", "Folder", "Karpeta"},
    {"QAbstractFileIconProvider", "File Folder", "Fitxategi-karpeta"},
    {"QAbstractFileIconProvider", "File", "Fitxategia"},
    {"QAbstractFileIconProvider", "%1 File", "%1 fitxategia"},
    {"QAbstractFileIconProvider", "Shortcut", "Lasterbidea"},
    {"QAbstractFileIconProvider", "Unknown", "Ezezaguna"},
    // Message and input boxes.
    {"QMessageBox", "Show Details...", "Erakutsi xehetasunak..."},
    {"QMessageBox", "Hide Details...", "Ezkutatu xehetasunak..."},
    {"QInputDialog", "Enter a value:", "Idatzi balio bat:"},
    // The context menu of a line or a text (a chooser's name, an input box).
    {"QLineEdit", "&Undo", "&Desegin"},
    {"QLineEdit", "&Redo", "&Berregin"},
    {"QLineEdit", "Cu&t", "E&baki"},
    {"QLineEdit", "&Copy", "&Kopiatu"},
    {"QLineEdit", "&Paste", "&Itsatsi"},
    {"QLineEdit", "Delete", "Ezabatu"},
    {"QLineEdit", "Select All", "Hautatu dena"},
    {"QWidgetTextControl", "&Undo", "&Desegin"},
    {"QWidgetTextControl", "&Redo", "&Berregin"},
    {"QWidgetTextControl", "Cu&t", "E&baki"},
    {"QWidgetTextControl", "&Copy", "&Kopiatu"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiatu &estekaren helbidea"},
    {"QWidgetTextControl", "&Paste", "&Itsatsi"},
    {"QWidgetTextControl", "Delete", "Ezabatu"},
    {"QWidgetTextControl", "Select All", "Hautatu dena"},
    {"QUnicodeControlCharacterMenu", "Insert Unicode control character", "Txertatu Unicode kontrol-karakterea"},
    {"QUnicodeControlCharacterMenu", "LRM Left-to-right mark", "LRM Ezkerretik eskuinerako marka"},
    {"QUnicodeControlCharacterMenu", "RLM Right-to-left mark", "RLM Eskuinetik ezkerrerako marka"},
    {"QUnicodeControlCharacterMenu", "ZWJ Zero width joiner", "ZWJ Zabalerarik gabeko lotzailea"},
    {"QUnicodeControlCharacterMenu", "ZWNJ Zero width non-joiner", "ZWNJ Zabalerarik gabeko bereizlea"},
    {"QUnicodeControlCharacterMenu", "ZWSP Zero width space", "ZWSP Zabalerarik gabeko zuriunea"},
    {"QUnicodeControlCharacterMenu", "LRE Start of left-to-right embedding",
     "LRE Ezkerretik eskuinerako txertaketaren hasiera"},
    {"QUnicodeControlCharacterMenu", "RLE Start of right-to-left embedding",
     "RLE Eskuinetik ezkerrerako txertaketaren hasiera"},
    {"QUnicodeControlCharacterMenu", "LRO Start of left-to-right override",
     "LRO Ezkerretik eskuinerako gainjartzearen hasiera"},
    {"QUnicodeControlCharacterMenu", "RLO Start of right-to-left override",
     "RLO Eskuinetik ezkerrerako gainjartzearen hasiera"},
    {"QUnicodeControlCharacterMenu", "PDF Pop directional formatting", "PDF Norabide-formatuaren amaiera"},
    {"QUnicodeControlCharacterMenu", "LRI Left-to-right isolate", "LRI Ezkerretik eskuinerako isolatzea"},
    {"QUnicodeControlCharacterMenu", "RLI Right-to-left isolate", "RLI Eskuinetik ezkerrerako isolatzea"},
    {"QUnicodeControlCharacterMenu", "FSI First strong isolate", "FSI Lehen norabide sendoaren isolatzea"},
    {"QUnicodeControlCharacterMenu", "PDI Pop directional isolate", "PDI Norabide-isolatzearen amaiera"},
};

// Answers from the table instead of a loaded translation file, so nothing has to be found on disk
// at run time.
class TraduccionEuskera : public QTranslator {
public:
    using QTranslator::QTranslator;
    // The base class judges by loaded translation data, and there is none here, so it would report
    // an empty translator. Qt does not announce a language change for an empty one, and widgets
    // already open would keep their old texts.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural count are ignored: a source text has one Basque form
    // within its context. ("QFileDialog", "Back") gives "Atzera", while "Back" under a context
    // without such a row gives nothing.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText) return QString();
        // A plain walk through the table for each text asked. Both parts have to match, because a
        // source text alone can belong to several contexts.
        for (const TextoQt& t : kTextos)
            if (qstrcmp(t.contexto, context) == 0 && qstrcmp(t.qt, sourceText) == 0) return QString::fromUtf8(t.vasco);
        // A null string, not merely an empty one, tells Qt that this translator has no answer, and
        // it goes on to the next translator and at last to the source text.
        return QString();
    }
};

} // namespace

// Can be called again at each change of language. With false it only takes down what an earlier
// call installed.
void installBasqueQtTexts(bool basque)
{
    // The translator is a child of the application and is deleted with it. QPointer then turns
    // null by itself, so a later call does not delete it a second time.
    static QPointer<QTranslator> instalada;
    // Done whichever language is asked for, so two calls with true leave one translator installed
    // and not two.
    if (instalada) {
        QCoreApplication::removeTranslator(instalada);
        delete instalada;
    }
    QCoreApplication* app = QCoreApplication::instance();
    // This return comes after the removal, since going back to Spanish needs the Basque texts
    // gone. Without an application there is nothing to install on or to own the translator.
    if (!basque || !app) return;
    instalada = new TraduccionEuskera(app);
    // Qt asks the translator installed last first, so these texts win over those of translators
    // installed earlier.
    QCoreApplication::installTranslator(instalada);
}

// The Basque column in table order, with repeats ("&Desegin" comes twice) and with the "&" and
// "%1" marks left in. It does not depend on whether the translator is installed.
QList<QString> basqueQtTexts()
{
    QList<QString> textos;
    for (const TextoQt& t : kTextos) textos << QString::fromUtf8(t.vasco);
    return textos;
}

} // namespace platform
