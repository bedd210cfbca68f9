/*
 * Exercises the template panel of a structure window against a real temporary folder, checking
 * both what the page and buttons show and what ends up on disk. A stub window hosts a test page,
 * while a test platform answers the file dialogs and questions from queues and records the
 * messages shown. A typical test writes template files, opens the list, often changes a file
 * behind the panel's back, queues the user's answers and then shows, saves or deletes. Answers
 * must be queued before the call that uses them. The session's folder and permission are shared
 * state, reset before each run.
 */
#include "data/Sesion.h"
#include "fixtures/PlataformaPrueba.h"
#include "structures/PaginaPrueba.h"
#include "structures/PanelPlantillas.h"
#include "structures/TipoCampo.h"
#include "ui/BotonPlano.h"
#include "ui/Mensajes.h"
#include "ui/Rejilla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace structures;

namespace
{

// The structure window around the panel: its page, its header's internal
// name, its prompt and the rights it checks.
class Ventana : public AnfitrionPrueba, public AnfitrionPlantillas
{
public:
    // The reference binds to the page that m_pagina owns, so m_pagina has to be declared, and thus
    // initialised, before pagina.
    Ventana() : m_pagina(paginaInstalada(*this)), pagina(*m_pagina) {}

    int ZUVLCvFormDatosProceso() const override { return proceso; }
    // Counts the times the panel asks to leave the page and gives the scripted answer, so a test
    // can tell "not asked" from "asked and refused".
    bool proFormDatos_Seguir() override
    {
        ++preguntasCerrar;
        return dejarSeguir;
    }
    QString documentoInterno() const override { return documento; }
    QString documentoTitulo() const override { return titulo; }
    PaginaDiseno &paginaDiseno() override { return pagina; }
    // Hands the permission back unchanged and counts the refusals. A test can then see that the
    // panel did ask the window, and did not just stop for some other reason.
    bool permitido(bool permiso) override
    {
        if (!permiso)
            ++negados;
        return permiso;
    }
    // Without a panel the answer is 0, the same mode the panel reports after limpiar(). That
    // covers the part of init() in which the window exists and its panel does not.
    int ZUVADMvPlantillaModo() const override { return panel ? panel->ZUVADMvPlantillaModo() : 0; }
    bool ZUVADMvPlantillaCambios() const override
    {
        return panel && panel->ZUVADMvPlantillaCambios();
    }
    // The window keeps no change flag of its own: reading and writing both go to the panel, so the
    // two cannot disagree.
    void fijarPlantillaCambios(bool c) override
    {
        if (panel)
            panel->fijarPlantillaCambios(c);
    }

    // Has to equal the first line of a template file for that file to be listed; the tests write
    // "DocumentoConsulta" for their own templates and "DocumentoOtro" for foreign ones.
    QString documento = "DocumentoConsulta";
    // The refusal messages name the structure by this title, not by the internal name that the
    // files carry.
    QString titulo = "Consulta";
    bool dejarSeguir = true;
    int preguntasCerrar = 0;
    int negados = 0;
    std::unique_ptr<PaginaDiseno> m_pagina;
    PaginaDiseno &pagina;
    // Not owned. init() sets it once the panel is built, and the panel in turn holds a reference
    // to this window.
    PanelPlantillas *panel = nullptr;
};

} // namespace

class TstPanelPlantillas : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Holds the scripted side of the user: archivos feeds the file dialog, respuestas feeds the
    // questions, and mensajes keeps what was shown, which textos() gives as plain strings.
    std::unique_ptr<PlataformaPrueba> m_plataforma;
    std::unique_ptr<Ventana> m_ventana;
    std::unique_ptr<PanelPlantillas> m_panel;

    // Ends in a slash so that a file name can be appended directly; the session gets the folder in
    // this same form.
    QString carpeta() const { return m_dir->path() + "/"; }
    ui::Rejilla *lista() const { return m_panel->findChild<ui::Rejilla *>("PanelPlantillasLST"); }
    ui::BotonPlano *boton(const char *nombre) const
    {
        return m_panel->findChild<ui::BotonPlano *>(nombre);
    }
    // Reads column 1 of every row, top to bottom. Grid rows and columns count from 1, while the
    // returned list counts from 0.
    QStringList filas() const
    {
        QStringList r;
        for (int f = 1; f <= lista()->filas(); ++f)
            r << lista()->celda(f, 1);
        return r;
    }
    // The editor of the second field that init() loads. The number in the object name is the
    // field's position counted from 1, so moving "aspecto" in that list would break this lookup.
    QLineEdit *aspecto() const
    {
        return m_ventana->pagina.findChild<QLineEdit *>("DocumentoOBJ_TXT(2)");
    }
    // The open structure's list, in new-template mode, as the window leaves it.
    void abrir()
    {
        // Loading comes first and starting a new template second, which leaves the panel in mode 1
        // with nothing selected to overwrite.
        m_panel->proPanelPlantillas_LoadLST(m_ventana->documento);
        m_panel->proPanelPlantillas_Nueva();
    }
    // Turns a list index into a grid row. A missing name gives -1 + 1 = 0, which is no row, since
    // rows start at 1.
    int fila(const QString &nombre) const { return filas().indexOf(nombre) + 1; }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no run sees
    // the files, queues or session of another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_plataforma = std::make_unique<PlataformaPrueba>();
        // Clears the session first: some tests empty the folder or withdraw the permission, and
        // the values set below have to start from a fresh state.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvCarpetaPlantillas = carpeta();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        m_ventana = std::make_unique<Ventana>();
        // Process 2 is the state in which rows can be chosen; with 1 the show and delete buttons
        // stay disabled, as filasNoSeEligenEnEstructuraNueva() checks.
        m_ventana->proceso = 2;
        // Field positions count from 1: "titulo" is 1, "aspecto" 2 and "dolor" 3, which is why
        // later checks use campo(3) for "dolor". "aspecto" starts as "Normal", the value that the
        // first saved template is expected to hold.
        m_ventana->cargar({campoPrueba("titulo", "TTULO", 1, 2, 8, 0.5f),
                           campoPrueba("aspecto", "TXTCT", 1, 3, 5, 0.5f, true, false, "Normal"),
                           campoPrueba("dolor", "OSINO", 1, 4, 1, 0.5f)});
        m_ventana->pagina.proModulo_Documento_LoadLST();
        m_panel = std::make_unique<PanelPlantillas>(*m_ventana);
        // Linked last, because the panel needs the window in its constructor. From here on the
        // window's mode and change queries reach the panel.
        m_ventana->panel = m_panel.get();
        m_panel->habilitarGuardar(true);
    }

    // Takes things down in the reverse order of init(): the panel refers to the window, so it goes
    // first, and the folder goes last.
    void cleanup()
    {
        m_panel.reset();
        m_ventana.reset();
        m_plataforma.reset();
        m_dir.reset();
    }

    // Lists a template of this structure and leaves out one whose first line names another, then
    // follows the buttons as the selection moves between a template and the "[NUEVA]" row.
    void listaYFilaNueva()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        QVERIFY(escribirArchivo(carpeta() + "Ajena.mvvpdc", "DocumentoOtro\r\n"));
        abrir();
        QCOMPARE(filas(), (QStringList{"Control", "[NUEVA]"}));
        QVERIFY(m_panel->ZUVADMvPlantillasCargadas());
        // The image list's index is one above the number iconoCelda() reports. An index of 0 would
        // become -1 here and fail the next check.
        const int icono = lista()->imagenes().indice("icoDocP") - 1;
        QVERIFY(icono >= 0);
        QCOMPARE(lista()->iconoCelda(1, 1), icono);
        QCOMPARE(lista()->iconoCelda(2, 1), icono);

        // Row 2 is "[NUEVA]", after the single template. It can be shown, with the button reading
        // "Crear", but there is no file to delete.
        lista()->setFilaSeleccionada(2);
        QVERIFY(boton("PanelPlantillasBTNshow")->isEnabled());
        QCOMPARE(boton("PanelPlantillasBTNshow")->text(), QString("Crear"));
        QVERIFY(!boton("PanelPlantillasBTNdele")->isEnabled());
        lista()->setFilaSeleccionada(1);
        QCOMPARE(boton("PanelPlantillasBTNshow")->text(), QString("Mostrar"));
        QVERIFY(boton("PanelPlantillasBTNdele")->isEnabled());

        // An empty document name empties the whole list, the "[NUEVA]" row included.
        m_panel->proPanelPlantillas_LoadLST(QString());
        QVERIFY(filas().isEmpty());
    }

    // With process 1 a selected row enables neither button, and a direct call to mostrar() stops
    // before the window is even asked about leaving the page.
    void filasNoSeEligenEnEstructuraNueva()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        m_ventana->proceso = 1;
        lista()->setFilaSeleccionada(1);
        QVERIFY(!boton("PanelPlantillasBTNshow")->isEnabled());
        QVERIFY(!boton("PanelPlantillasBTNdele")->isEnabled());
        m_panel->mostrar();
        QCOMPARE(m_ventana->preguntasCerrar, 0);
    }

    // Saves a new template, which moves the panel to mode 2 on that file, then goes back to mode 1
    // and tries the same name again.
    void guardarNuevaYChoque()
    {
        abrir();
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
        // The dialog's answer carries no extension; the file checked below shows that the panel
        // adds ".mvvpdc".
        m_plataforma->archivos.enqueue(carpeta() + "Control");
        m_panel->guardar();
        const QString ruta = carpeta() + "Control.mvvpdc";
        // The format is the document name, then a "[field]" line and a value line for each stored
        // field, all ending in CRLF. "dolor" has no value and still gets its empty line; "titulo"
        // is not stored.
        QCOMPARE(leerArchivo(ruta),
                 QByteArray("DocumentoConsulta\r\n[aspecto]\r\nNormal\r\n[dolor]\r\n\r\n"));
        // A newly saved template is added below "[NUEVA]", whereas a freshly loaded list puts the
        // templates above it.
        QCOMPARE(filas(), (QStringList{"[NUEVA]", "Control"}));
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(), QString("Guardar CONTROL"));
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 2);
        QCOMPARE(m_panel->ZUVADMvPlantillaNombre(), QString("Control"));
        QVERIFY(m_plataforma->mensajes.isEmpty());

        // The same name again in mode 1, from whatever folder: refused, nothing written.
        m_panel->proPanelPlantillas_Nueva();
        // A different text makes an accidental overwrite visible in the file's content.
        aspecto()->setText("Otro valor");
        QTemporaryDir otra;
        m_plataforma->archivos.enqueue(otra.path() + "/Control.mvvpdc");
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos(),
                 QStringList{"Ya existe una plantilla llamada 'Control'. Inténtelo de nuevo "
                             "con otro nombre"});
        // Neither the existing template nor the folder picked in the dialog was written: the clash
        // is decided by the bare name, not by the chosen path.
        QVERIFY(!leerArchivo(ruta).contains("Otro valor"));
        QVERIFY(!QFile::exists(otra.path() + "/Control.mvvpdc"));
        QCOMPARE(filas(), (QStringList{"[NUEVA]", "Control"}));
        // Still mode 1, so the user can press save again and give another name.
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 1);
    }

    // A name no template can have is refused, saying why.
    void nombreInvalido_data()
    {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("motivo");
        const QString caracteres = "tiene caracteres que no se permiten en un nombre de archivo "
                                   "(\\ / : * ? \" < > | [ ] o dos puntos seguidos)";
        const QString unaLinea = "tiene un salto de línea, un carácter de control o una marca que "
                                 "cambia la dirección del texto";
        // Builds the reason with the full size in bytes, the 7 of ".mvvpdc" included: a name of
        // 249 one-byte letters gives 256, one over the limit.
        const auto largo = [](int bytes) {
            return QString("es demasiado largo para un nombre de archivo: con «.mvvpdc» tendría %1 "
                           "bytes, y el sistema admite a lo sumo 255")
                .arg(bytes);
        };
        // Must be refused outright; cutting it down to "x" and saving that would hide what was
        // typed.
        QTest::newRow("sube de carpeta") << "../x" << caracteres;
        QTest::newRow("comodín") << "/tmp/a*b" << caracteres;
        // A single colon. The "dos puntos seguidos" of the message are something else, two dots in
        // a row.
        QTest::newRow("dos puntos") << "a:b" << caracteres;
        // Once the folder and the extension are taken off nothing is left, so the reason is an
        // empty name and not a bad character.
        QTest::newRow("solo la extensión") << "/tmp/.mvvpdc"
                                           << "está vacío";
        // Names a list would draw on two lines, or back to front.
        QTest::newRow("separador de línea") << QString::fromUtf8("Nom\u2028Sep") << unaLinea;
        // U+202E reverses the drawing direction of the text after it, so the row could read as a
        // different name from the one on disk.
        QTest::newRow("de derecha a izquierda") << QString::fromUtf8("Nom\u202ESep") << unaLinea;
        QTest::newRow("aislado de derecha a izquierda")
            << QString::fromUtf8("Nom\u2067Sep") << unaLinea;
        // Longer than a file name may be (255 bytes with ".mvvpdc").
        QTest::newRow("más largo que un nombre de archivo")
            << QString(249, QLatin1Char('a')) << largo(256);
        QTest::newRow("300 caracteres") << QString(300, QLatin1Char('a')) << largo(307);
        // 125 letters of two UTF-8 bytes each make 250, plus 7 is 257. Counted in letters it would
        // be 132 and pass, so the limit has to be measured in bytes.
        QTest::newRow("más largo en bytes que en letras")
            << QString(125, QChar(0xF1)) << largo(257);
        // An extension already typed is not counted twice: 249 + 7 = 256, not 263.
        QTest::newRow("largo con la extensión escrita")
            << QString(249, QLatin1Char('a')) + ".mvvpdc" << largo(256);
    }

    // The longest names a file may have are taken, on the page and in the list.
    void nombreLargoQueCabe_data()
    {
        QTest::addColumn<QString>("nombre");
        // 248 + 7 = 255 bytes, exactly the limit; the refused table starts one letter higher.
        QTest::newRow("letras") << QString(248, QLatin1Char('a'));
        // 124 letters of two bytes are 248, plus 7 is again 255.
        QTest::newRow("letras de dos bytes") << QString(124, QChar(0xF1));
        QTest::newRow("corto") << "Control de niño";
    }

    // The dialog gives a bare name with no folder, and the file still lands in the session's
    // template folder.
    void nombreLargoQueCabe()
    {
        QFETCH(QString, nombre);
        abrir();
        m_plataforma->archivos.enqueue(nombre);
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos(), QStringList());
        QVERIFY(QFile::exists(carpeta() + nombre + ".mvvpdc"));
        QCOMPARE(filas(), (QStringList{"[NUEVA]", nombre}));
        QCOMPARE(m_panel->ZUVADMvPlantillaNombre(), nombre);
    }

    // Besides the message, checks that nothing was created and that the list still holds just the
    // "[NUEVA]" row.
    void nombreInvalido()
    {
        QFETCH(QString, elegido);
        abrir();
        m_plataforma->archivos.enqueue(elegido);
        m_panel->guardar();
        QFETCH(QString, motivo);
        QCOMPARE(m_plataforma->textos(),
                 QStringList{"Ese nombre de plantilla no es válido: " + motivo + "."});
        QVERIFY(QDir(carpeta()).entryList(QDir::Files).isEmpty());
        // Where "../x" would land if it were simply joined to the template folder, a place the
        // folder listing above does not cover.
        QVERIFY(!QFile::exists(m_dir->path() + "/../x.mvvpdc"));
        QCOMPARE(filas(), QStringList{"[NUEVA]"});
    }

    // With no file name queued the dialog counts as cancelled: no message, and the panel stays in
    // mode 1.
    void dialogoCanceladoNoHaceNada()
    {
        abrir();
        m_panel->guardar();
        QVERIFY(m_plataforma->mensajes.isEmpty());
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 1);
    }

    // The folder setting is emptied after the list was loaded, so saving has to look at the
    // session again instead of relying on what held at loading time.
    void sinCarpetaNoGuarda()
    {
        abrir();
        data::sesion().ZUVGLvCarpetaPlantillas.clear();
        m_plataforma->archivos.enqueue(carpeta() + "Control");
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos(),
                 QStringList{"La operación que intenta realizar no podrá ser realizada. No se "
                             "tiene acceso a la carpeta 'Plantillas' del computador principal."});
        QVERIFY(!QFile::exists(carpeta() + "Control.mvvpdc"));
    }

    // The permission is withdrawn after loading; saving asks the window once, is refused and
    // leaves the folder empty, although a name was waiting in the queue.
    void sinPermisoNoGuarda()
    {
        abrir();
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        m_plataforma->archivos.enqueue(carpeta() + "Control");
        m_panel->guardar();
        QCOMPARE(m_ventana->negados, 1);
        QVERIFY(QDir(carpeta()).entryList(QDir::Files).isEmpty());
    }

    // Saves twice over the same template, the second time with a character that cannot be stored,
    // and checks that the failed save leaves the previous bytes whole.
    void sobrescribeYCaracterAjeno()
    {
        abrir();
        m_plataforma->archivos.enqueue(carpeta() + "Control");
        m_panel->guardar();
        const QString ruta = carpeta() + "Control.mvvpdc";
        const QByteArray antes = leerArchivo(ruta);
        // Typing alone raises the change flag; the save that follows lowers it again.
        aspecto()->setText("Leve");
        QVERIFY(m_panel->ZUVADMvPlantillaCambios());
        m_panel->guardar(); // mode 2: over the shown file
        // Looking for the text between line ends proves that it is the whole value line and not
        // part of a longer one.
        QVERIFY(leerArchivo(ruta).contains("\r\nLeve\r\n"));
        QVERIFY(!m_panel->ZUVADMvPlantillaCambios());
        const QByteArray leve = leerArchivo(ruta);

        // The arrow lies outside the single-byte Latin character sets, and the message has to name
        // the field that holds it.
        aspecto()->setText("Dolor → irradiado");
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos(),
                 QStringList{"La plantilla no se guardó: el campo 'aspecto' tiene un carácter que "
                             "el archivo no admite"});
        QCOMPARE(leerArchivo(ruta), leve);
        // Makes sure the second save did change the file; otherwise the comparison above would
        // prove little.
        QVERIFY(leve != antes);
        QVERIFY(m_panel->ZUVADMvPlantillaCambios());
        // The refused save leaves no half-written or temporary file beside the template.
        QCOMPARE(QDir(carpeta()).entryList(QDir::Files), QStringList{"Control.mvvpdc"});
    }

    // Walks through the ways of showing: a template, a refusal over unsaved changes, the "[NUEVA]"
    // row, and a refusal by the window itself.
    void mostrarPlantilla()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc",
                                "DocumentoConsulta\r\n[aspecto]\r\nLeve\r\n[dolor]\r\nSI\r\n"));
        abrir();
        lista()->setFilaSeleccionada(fila("Control"));
        m_panel->mostrar();
        // The window's own question is put once for each show that gets that far.
        QCOMPARE(m_ventana->preguntasCerrar, 1);
        QCOMPARE(aspecto()->text(), QString("Leve"));
        QCOMPARE(m_ventana->pagina.campo(3).valorTag, QString("SI"));
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 2);
        // Filling the page from the file sets the field values but must not count as the user's
        // edit, or each shown template would ask to be saved.
        QVERIFY(!m_panel->ZUVADMvPlantillaCambios());
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(), QString("Guardar CONTROL"));

        // Unsaved template changes: the question comes first, and No keeps the page.
        aspecto()->setText("Grave");
        // This No answers the panel's question about template changes, which is separate from the
        // window's dejarSeguir.
        m_plataforma->respuestas.enqueue(ui::Respuesta::No);
        lista()->setFilaSeleccionada(fila("[NUEVA]"));
        m_panel->mostrar();
        QCOMPARE(m_plataforma->textos().size(), 1);
        QVERIFY(m_plataforma->textos().first().startsWith("Oppps!! al parecer esta trabajando"));
        QCOMPARE(aspecto()->text(), QString("Grave"));

        // "Crear" empties the page and starts a new template.
        m_panel->mostrar();
        // No answer was queued for this second attempt and it goes ahead, discarding "Grave". The
        // page is emptied and the panel returns to mode 1 without pending changes.
        QCOMPARE(aspecto()->text(), QString());
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 1);
        QVERIFY(!m_panel->ZUVADMvPlantillaCambios());

        // The structure's own prompt can hold the user back.
        m_ventana->dejarSeguir = false;
        // The selection moves but the show is refused, so the page stays empty and the panel stays
        // in mode 1: selecting a row does not load it.
        lista()->setFilaSeleccionada(fila("Control"));
        m_panel->mostrar();
        QCOMPARE(aspecto()->text(), QString());
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 1);
    }

    // A template removed after the list was drawn: said, and "Guardar" is not
    // armed to write it back from a page that does not show it.
    void plantillaBorradaNoSeArma()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc",
                                "DocumentoConsulta\r\n[aspecto]\r\nLeve\r\n"));
        abrir();
        aspecto()->setText("a medias");
        // Lowers the flag raised by the typed text; otherwise the question about changes would
        // come first and the missing file would not be the one message.
        m_panel->fijarPlantillaCambios(false);
        QVERIFY(QFile::remove(carpeta() + "Control.mvvpdc"));
        lista()->setFilaSeleccionada(fila("Control"));
        m_panel->mostrar();
        QCOMPARE(m_plataforma->textos().size(), 1);
        QVERIFY2(m_plataforma->textos().first().startsWith(
                     "No se pudo mostrar la plantilla 'Control'. No se encontró el archivo"),
                 qPrintable(m_plataforma->textos().first()));
        // The half-typed text survives, so a failed read must not empty the page beforehand.
        QCOMPARE(aspecto()->text(), QString("a medias"));
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 1);
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
        QVERIFY(!QFile::exists(carpeta() + "Control.mvvpdc"));
    }

    // A link of the folder to one of its templates is shown as that
    // template, and "Guardar" says why it does not write through it.
    void enlaceNoSeEscribe()
    {
        const QByteArray control = "DocumentoConsulta\r\n[aspecto]\r\nLeve\r\n";
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", control));
        // The link target is relative, so it resolves inside the template folder to
        // Control.mvvpdc.
        QVERIFY(QFile::link("Control.mvvpdc", carpeta() + "Enlace.mvvpdc"));
        abrir();
        lista()->setFilaSeleccionada(fila("Enlace"));
        m_panel->mostrar();
        QCOMPARE(aspecto()->text(), QString("Leve"));
        // The caption follows the name of the link, the selected row, and not that of the file it
        // leads to.
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(), QString("Guardar ENLACE"));
        aspecto()->setText("Grave");
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos(),
                 QStringList{"La plantilla no se guardó: el archivo " + carpeta() +
                             "Enlace.mvvpdc es un enlace a otro archivo, y no se escribe a través "
                             "de un enlace. Guárdela con otro nombre."});
        // Both halves matter: the target keeps its bytes, and the link is still a link and was not
        // replaced by a plain file.
        QCOMPARE(leerArchivo(carpeta() + "Control.mvvpdc"), control);
        QVERIFY(QFileInfo(carpeta() + "Enlace.mvvpdc").isSymLink());
        // "Guardar" now asks for that other name; the page keeps its changes.
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
        QCOMPARE(aspecto()->text(), QString("Grave"));
        QVERIFY(m_panel->ZUVADMvPlantillaCambios());
        // The next save goes through the dialog, since the refusal moved the panel back to asking
        // for a new name. The edited text lands in the new file while the linked template stays as
        // it was.
        m_plataforma->archivos.enqueue(carpeta() + "Grave");
        m_panel->guardar();
        QVERIFY(leerArchivo(carpeta() + "Grave.mvvpdc").contains("\r\nGrave\r\n"));
        QCOMPARE(leerArchivo(carpeta() + "Control.mvvpdc"), control);
    }

    // The shown template replaced by another structure's meanwhile (another
    // workstation): "Guardar" does not rewrite it, and asks for a new name.
    void otraEstructuraNoSeReescribe()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc",
                                "DocumentoConsulta\r\n[aspecto]\r\nLeve\r\n"));
        abrir();
        lista()->setFilaSeleccionada(fila("Control"));
        m_panel->mostrar();
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(), QString("Guardar CONTROL"));
        // Same file name but a foreign first line. The panel is not told of the swap, so it has to
        // read the file again when saving.
        const QByteArray ajena = "DocumentoOtro\r\n[aspecto]\r\nde otra\r\n";
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", ajena));
        aspecto()->setText("Grave");
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos(),
                 QStringList{"La plantilla no se guardó. La plantilla seleccionada no ha sido "
                             "creada para el documento clínico 'Consulta'. Su primera línea "
                             "nombra 'DocumentoOtro'."});
        QCOMPARE(leerArchivo(carpeta() + "Control.mvvpdc"), ajena);
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
        // The edit is not lost with the refusal: the flag stays up, so leaving the page would
        // still ask about it.
        QVERIFY(m_panel->ZUVADMvPlantillaCambios());
    }

    // What the shown template's file may have become meanwhile: only a
    // template of this structure (or no file) is written over.
    void guardarSobreLoQueHay_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        const QByteArray otra = "DocumentoOtro\r\n[aspecto]\r\nx\r\n";
        // The length is given because "\\0" as a plain C string would be empty. The expected
        // reason is the null byte, ahead of the foreign name in the first line.
        QTest::newRow("otra estructura con un nulo")
            << otra + QByteArray("\0", 1) << "tiene bytes nulos";
        QTest::newRow("vacío") << QByteArray() << "está vacío";
        // The message quotes the first 80 characters and an ellipsis, so a line of 300000 cannot
        // flood the dialog.
        QTest::newRow("primera línea larguísima")
            << QByteArray(300000, 'X') + "\r\n[aspecto]\r\nx\r\n"
            << "nombra '" + QString(80, 'X') + "…'.";
        // The quote is "A" plus 79 emojis, 80 characters. Each emoji takes two UTF-16 units, so a
        // cut at 80 units would fall inside one after the odd "A". The literal is split because
        // "A" would otherwise be read as part of the hex escape.
        QTest::newRow("primera línea de emojis, cortada entre caracteres")
            << QByteArray("\xEF\xBB\xBF"
                          "A") +
                   QString::fromUtf8("😀").repeated(100).toUtf8() + "\r\n"
            << "nombra 'A" + QString::fromUtf8("😀").repeated(79) + "…'.";
        // The joined emoji counts as one character: 78 letters, the emoji as number 79 and "B" as
        // number 80, so just "C" is cut. Counting code points would break the sequence apart.
        QTest::newRow("primera línea cortada en una secuencia de emoji")
            << QByteArray("\xEF\xBB\xBF") + QByteArray(78, 'A') +
                   QString::fromUtf8("👩\u200D⚕️BC").toUtf8() + "\r\n"
            << QString(78, 'A') + QString::fromUtf8("👩\u200D⚕️B…'.");
        // Control bytes are quoted as U+FFFD so that they cannot act on whatever displays the
        // message. The literal is split since "ab" are hex digits too.
        QTest::newRow("bytes sin nulos, de control")
            << QByteArray("\x1b[2J\x01"
                          "ab\r\n[aspecto]\r\nx\r\n")
            << QString::fromUtf8("nombra '\uFFFD[2J\uFFFDab'.");
        // An empty reason marks the case in which the save must succeed.
        QTest::newRow("esta estructura") << QByteArray("DocumentoConsulta\r\n") << QString();
    }
    // Shows a valid template, replaces its bytes on disk and saves. Either the new text is
    // written, or the replacement stays byte for byte and the reason is given in a single message.
    void guardarSobreLoQueHay()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc",
                                "DocumentoConsulta\r\n[aspecto]\r\nLeve\r\n"));
        abrir();
        lista()->setFilaSeleccionada(fila("Control"));
        m_panel->mostrar();
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", bytes));
        aspecto()->setText("Grave");
        m_panel->guardar();
        if (motivo.isEmpty()) {
            QVERIFY(m_plataforma->textos().isEmpty());
            QVERIFY(leerArchivo(carpeta() + "Control.mvvpdc").contains("\r\nGrave\r\n"));
            return;
        }
        QCOMPARE(m_plataforma->textos().size(), 1);
        // The opening words and the reason are checked separately, because the text between them
        // differs from case to case. On failure the report is cut to 300 characters.
        QVERIFY2(m_plataforma->textos().first().startsWith("La plantilla no se guardó. ") &&
                     m_plataforma->textos().first().contains(motivo),
                 qPrintable(m_plataforma->textos().first().left(300)));
        QCOMPARE(leerArchivo(carpeta() + "Control.mvvpdc"), bytes);
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
    }

    // A template value longer than a text field holds cannot go on the page:
    // showing the template says so once, naming every such field, and
    // "Guardar <NOMBRE>" then refuses to write the file over without it
    // (nothing written; "Guardar" asks for a new name, as other refusals do).
    // Another template shown afterwards saves over as ever. Values up to the
    // limit, in every field, show and save whole.
    void valorQueNoCabe_data()
    {
        // The rows sit one below, on and one above this limit, for the short and the long text
        // field.
        const int maximo = structures::kLargoTextoMaximo;
        QTest::addColumn<int>("largoAspecto"); // a short text
        QTest::addColumn<int>("largoNota");    // a long text
        QTest::addColumn<QStringList>("dejados");
        QTest::newRow("cortos") << 4 << 9 << QStringList();
        QTest::newRow("uno menos del límite") << maximo - 1 << maximo - 1 << QStringList();
        QTest::newRow("en el límite") << maximo << maximo << QStringList();
        QTest::newRow("texto corto de más") << maximo + 1 << 9 << QStringList{"aspecto"};
        QTest::newRow("texto largo de más") << 4 << maximo + 1 << QStringList{"nota"};
        // Counts on the limit being below 60000, since "aspecto" is expected to be left out. With
        // both fields over it, a single message has to name the two.
        QTest::newRow("los dos de más") << 60000 << maximo + 1 << QStringList{"aspecto", "nota"};
    }
    void valorQueNoCabe()
    {
        QFETCH(int, largoAspecto);
        QFETCH(int, largoNota);
        QFETCH(QStringList, dejados);
        // Replaces the fields loaded by init(): with "nota" in third place "dolor" moves to 4,
        // hence campo(4) below.
        m_ventana->cargar({campoPrueba("titulo", "TTULO", 1, 2, 8, 0.5f),
                           campoPrueba("aspecto", "TXTCT", 1, 3, 5, 0.5f),
                           campoPrueba("nota", "TXTAM", 1, 4, 8, 2),
                           campoPrueba("dolor", "OSINO", 1, 7, 1, 0.5f)});
        m_ventana->pagina.proModulo_Documento_LoadLST();
        // This local hides the helper aspecto() for the rest of the function, so the page is read
        // through campo(2) instead.
        const QByteArray aspecto(largoAspecto, 'a');
        const QByteArray nota(largoNota, 'n');
        const QByteArray bytes = "DocumentoConsulta\r\n[aspecto]\r\n" + aspecto + "\r\n[nota]\r\n" +
                                 nota + "\r\n[dolor]\r\nSI\r\n";
        const QString ruta = carpeta() + "Control.mvvpdc";
        QVERIFY(escribirArchivo(ruta, bytes));
        QVERIFY(escribirArchivo(carpeta() + "Breve.mvvpdc",
                                "DocumentoConsulta\r\n[aspecto]\r\nLeve\r\n"));
        abrir();
        lista()->setFilaSeleccionada(fila("Control"));
        m_panel->mostrar();
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 2);
        // "dolor" comes last in the file, after the oversized values, so leaving those out must
        // not stop the reading of what follows.
        QCOMPARE(m_ventana->pagina.campo(4).valorTag, QString("SI"));
        // True when each of the two names appears in quotes exactly if it was left out; a missing
        // name and one named without cause both fail.
        const auto nombrados = [&dejados](const QString &texto) {
            for (const QString &campo : {QString("aspecto"), QString("nota")})
                if (texto.contains("\"" + campo + "\"") != dejados.contains(campo))
                    return false;
            return true;
        };
        if (dejados.isEmpty()) {
            QCOMPARE(m_plataforma->textos(), QStringList());
            QCOMPARE(m_ventana->pagina.campo(2).valorTexto, QString::fromLatin1(aspecto));
            QCOMPARE(m_ventana->pagina.campo(3).valorTexto, QString::fromLatin1(nota));
            m_panel->guardar();
            QCOMPARE(m_plataforma->textos(), QStringList());
            const QByteArray escrito = leerArchivo(ruta);
            QVERIFY(escrito.contains("\r\n" + aspecto + "\r\n"));
            QVERIFY(escrito.contains("\r\n" + nota + "\r\n"));
            return;
        }
        QCOMPARE(m_plataforma->textos().size(), 1);
        const QString aviso = m_plataforma->textos().first();
        QVERIFY2(aviso.contains("'Control'") && nombrados(aviso), qPrintable(aviso));
        // Emptied so that the count of 1 after the next save refers to the refusal alone.
        m_plataforma->mensajes.clear();

        // "Guardar CONTROL" writes nothing over the file.
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(), QString("Guardar CONTROL"));
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos().size(), 1);
        const QString rechazo = m_plataforma->textos().first();
        QVERIFY2(rechazo.startsWith("La plantilla no se guardó") && nombrados(rechazo),
                 qPrintable(rechazo));
        // The page lacks the oversized value, so writing it out would have destroyed text that
        // exists just in this file.
        QCOMPARE(leerArchivo(ruta), bytes);
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
        m_plataforma->mensajes.clear();

        // Another template shown saves over as ever.
        lista()->setFilaSeleccionada(fila("Breve"));
        // The refusal belongs to the template shown before; showing another has to clear it, or
        // this save would be refused as well.
        m_panel->mostrar();
        QCOMPARE(m_plataforma->textos(), QStringList());
        QCOMPARE(m_ventana->pagina.campo(2).valorTexto, QString("Leve"));
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos(), QStringList());
        // Breve was written without a "[dolor]" section, so finding one now proves that the file
        // was really rewritten.
        QVERIFY(leerArchivo(carpeta() + "Breve.mvvpdc").contains("\r\n[dolor]\r\n"));
        QCOMPARE(leerArchivo(ruta), bytes);
    }

    // A folder or a pipe put under the shown template's name is not written
    // over (nor waited on): kept, said with the reader's words, and the page
    // goes to a new name with its changes.
    void guardarSobreNoArchivo_data()
    {
        QTest::addColumn<bool>("tuberia");
        QTest::newRow("carpeta") << false;
        QTest::newRow("tubería") << true;
    }
    void guardarSobreNoArchivo()
    {
        QFETCH(bool, tuberia);
        const QString ruta = carpeta() + "Control.mvvpdc";
        QVERIFY(escribirArchivo(ruta, "DocumentoConsulta\r\n[aspecto]\r\nLeve\r\n"));
        abrir();
        lista()->setFilaSeleccionada(fila("Control"));
        m_panel->mostrar();
        // The name has to be freed first, because neither the pipe nor the folder can be created
        // over an existing file.
        QVERIFY(QFile::remove(ruta));
        // Opening a pipe for reading normally waits for a writer, so a save that simply opened it
        // would hang this test rather than fail it.
        if (tuberia)
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(ruta + "/dentro"));
        aspecto()->setText("Grave");
        m_panel->guardar();
        QCOMPARE(m_plataforma->textos().size(), 1);
        QVERIFY2(m_plataforma->textos().first().startsWith("La plantilla no se guardó. ") &&
                     m_plataforma->textos().first().contains("no es un archivo común"),
                 qPrintable(m_plataforma->textos().first()));
        const QFileInfo queda(ruta);
        // A pipe still exists without being a file or a folder; for the folder, its inner entry
        // shows that it was neither removed nor emptied.
        QVERIFY(tuberia ? queda.exists() && !queda.isFile() && !queda.isDir()
                        : QFileInfo::exists(ruta + "/dentro"));
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
        QVERIFY(m_panel->ZUVADMvPlantillaCambios());
        QCOMPARE(aspecto()->text(), QString("Grave"));
    }

    // A template deleted elsewhere, saved again under its name: one row.
    void nombreBorradoUnaFila()
    {
        // The row stays in the list after the file is gone, so the name clash has to be judged by
        // the disk. The save reuses that row in its place above "[NUEVA]" instead of adding
        // another.
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        QVERIFY(QFile::remove(carpeta() + "Control.mvvpdc"));
        m_plataforma->archivos.enqueue(carpeta() + "Control");
        m_panel->guardar();
        QVERIFY(QFile::exists(carpeta() + "Control.mvvpdc"));
        QCOMPARE(filas(), (QStringList{"Control", "[NUEVA]"}));
    }

    // "Eliminar" of a row whose file another structure's template replaced
    // meanwhile keeps that file; one no road can read goes as asked.
    void eliminarLoQueHay_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("queda");
        // A readable name of another structure means that someone's template now lives there, so
        // it is kept.
        QTest::newRow("otra estructura")
            << QByteArray("DocumentoOtro\r\n[aspecto]\r\nx\r\n") << true;
        QTest::newRow("vacío") << QByteArray() << false;
        // Unlike the readable foreign names, a first line with control bytes does not protect the
        // file, and the delete goes through.
        QTest::newRow("bytes sin nulos, de control") << QByteArray("\x1b[2J\x01\xfe\x90"
                                                                   "ab\r\n[aspecto]\r\nx\r\n")
                                                     << false;
        QTest::newRow("primera línea larguísima")
            << QByteArray(300000, 'X') + "\r\n[aspecto]\r\nx\r\n"
            << false;
        // The first line contains U+2028, a line separator, so it does not count as a structure
        // name although the rest is plain letters.
        QTest::newRow("separador de línea en la primera")
            << QByteArray("\xEF\xBB\xBFOTRA\xE2\x80\xA8XYZ\r\n") << false;
        // 4 letters and 31 emojis are 35 characters but 4 + 62 = 66 UTF-16 units; a length judged
        // in units could take this name for an overlong one and delete the file.
        QTest::newRow("otra estructura de 35 caracteres en 66 unidades")
            << QByteArray("\xEF\xBB\xBFOTRA") + QString::fromUtf8("😀").repeated(31).toUtf8() +
                   "\r\n"
            << true;
        // The accented letter is the single byte D3 with no byte order mark, so the name must be
        // read in a single-byte encoding and not rejected as broken UTF-8.
        QTest::newRow("otra estructura, con tilde")
            << QByteArray("EVOLUCI\xD3N2\r\n[aspecto]\r\nx\r\n") << true;
        QTest::newRow("esta estructura") << QByteArray("DocumentoConsulta\r\n") << false;
    }
    // The file belongs to this structure when listed and is swapped afterwards. File and row must
    // share one fate: both stay or both go.
    void eliminarLoQueHay()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, queda);
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", bytes));
        lista()->setFilaSeleccionada(fila("Control"));
        m_plataforma->respuestas.enqueue(ui::Respuesta::Si);
        m_panel->eliminar();
        QCOMPARE(QFile::exists(carpeta() + "Control.mvvpdc"), queda);
        QCOMPARE(filas().contains("Control"), queda);
        if (queda) {
            QCOMPARE(leerArchivo(carpeta() + "Control.mvvpdc"), bytes);
            // The refusal is the last message, since the question about deleting comes before it.
            QVERIFY2(m_plataforma->textos().last().startsWith(
                         "La plantilla no se eliminó. La plantilla seleccionada no ha sido "
                         "creada para el documento clínico 'Consulta'. Su primera línea nombra"),
                     qPrintable(m_plataforma->textos().last()));
        }
    }

    // A link left dangling under the name goes with its row.
    void eliminarEnlaceColgante()
    {
        const QString ruta = carpeta() + "Control.mvvpdc";
        QVERIFY(escribirArchivo(ruta, "DocumentoConsulta\r\n"));
        abrir();
        QVERIFY(QFile::remove(ruta));
        // The target does not exist, so an existence check that follows links would report nothing
        // here although the entry is still in the folder.
        QVERIFY(QFile::link("nada.mvvpdc", ruta));
        lista()->setFilaSeleccionada(fila("Control"));
        m_plataforma->respuestas.enqueue(ui::Respuesta::Si);
        m_panel->eliminar();
        // Asks about the link itself: QFile::exists() follows links and would be false for a
        // dangling one even if it had stayed.
        QVERIFY(!QFileInfo(ruta).isSymLink());
        QVERIFY(!filas().contains("Control"));
    }

    // With the folder out of reach the file is not taken for deleted: said,
    // the row kept, the file there when the folder comes back.
    void eliminarSinCarpeta_data()
    {
        QTest::addColumn<bool>("archivo");
        QTest::newRow("carpeta apartada") << false;
        QTest::newRow("un archivo en su lugar") << true;
    }
    // Moves the whole folder aside while its list is open. The template is missing from its path,
    // yet that must not pass for a deleted file as in archivoYaBorradoSeVaSinMensaje().
    void eliminarSinCarpeta()
    {
        QFETCH(bool, archivo);
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        const QString aparte = m_dir->path() + ".aparte";
        QVERIFY(QDir().rename(m_dir->path(), aparte));
        // A plain file under the folder's name makes the path exist, so checking for mere
        // existence would not be enough.
        if (archivo)
            QVERIFY(escribirArchivo(m_dir->path(), "no es una carpeta\r\n"));
        lista()->setFilaSeleccionada(fila("Control"));
        m_plataforma->respuestas.enqueue(ui::Respuesta::Si);
        m_panel->eliminar();
        QCOMPARE(m_plataforma->textos().last(),
                 QString("La operación que intenta realizar no podrá ser realizada. No se tiene "
                         "acceso a la carpeta 'Plantillas' del computador principal."));
        QVERIFY(filas().contains("Control"));
        // The file in the folder's place has to go before the real folder can take its name back;
        // the temporary directory also needs its own path for the cleanup.
        if (archivo)
            QVERIFY(QFile::remove(m_dir->path()));
        QVERIFY(QDir().rename(aparte, m_dir->path()));
        QVERIFY(QFile::exists(carpeta() + "Control.mvvpdc"));
    }

    // First answers No, which leaves file and rows alone, then Yes on the same selection, which
    // removes the file and its row and empties the page.
    void eliminar()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        lista()->setFilaSeleccionada(fila("Control"));
        m_plataforma->respuestas.enqueue(ui::Respuesta::No);
        m_panel->eliminar();
        QCOMPARE(m_plataforma->textos(),
                 QStringList{"¿Estás seguro de ELIMINAR la plantilla 'CONTROL'?"});
        QVERIFY(QFile::exists(carpeta() + "Control.mvvpdc"));
        QCOMPARE(filas().size(), 2);

        aspecto()->setText("algo");
        m_plataforma->mensajes.clear();
        m_plataforma->respuestas.enqueue(ui::Respuesta::Si);
        m_panel->eliminar();
        QVERIFY(!QFile::exists(carpeta() + "Control.mvvpdc"));
        QCOMPARE(filas(), QStringList{"[NUEVA]"});
        QCOMPARE(aspecto()->text(), QString());
        // Deleting ends in mode 1, so the next save asks for a name instead of recreating the
        // deleted file.
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 1);
        QCOMPARE(boton("PanelPlantillasBTNsave")->text(),
                 QString("Guardar como nueva plantilla..."));
        // With its row gone nothing is selected: both buttons are disabled and the caption is back
        // to "Mostrar".
        QVERIFY(!boton("PanelPlantillasBTNshow")->isEnabled());
        QCOMPARE(boton("PanelPlantillasBTNshow")->text(), QString("Mostrar"));
        QVERIFY(!boton("PanelPlantillasBTNdele")->isEnabled());
    }

    // Deleting also empties the page, so pending changes are asked about first. The No ends it
    // there, and the single message shows that the delete question was not reached.
    void eliminarPreguntaPorCambiosPrimero()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        aspecto()->setText("cambiado");
        QVERIFY(m_panel->ZUVADMvPlantillaCambios());
        lista()->setFilaSeleccionada(fila("Control"));
        m_plataforma->respuestas.enqueue(ui::Respuesta::No);
        m_panel->eliminar();
        QCOMPARE(m_plataforma->textos().size(), 1);
        QVERIFY(m_plataforma->textos().first().startsWith("Oppps!!"));
        QVERIFY(QFile::exists(carpeta() + "Control.mvvpdc"));
        QCOMPARE(aspecto()->text(), QString("cambiado"));
    }

    void archivoQueNoSeBorraConservaLaFila()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        // The file turns into a folder that holds something: it cannot be removed.
        QVERIFY(QFile::remove(carpeta() + "Control.mvvpdc"));
        // A folder with content resists both a file removal and the removal of an empty directory,
        // so the failure does not depend on permissions.
        QVERIFY(QDir(carpeta()).mkpath("Control.mvvpdc"));
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc/dentro", "x"));
        lista()->setFilaSeleccionada(fila("Control"));
        aspecto()->setText("queda");
        // Without pending changes the queued Yes goes to the delete question and not to the one
        // about changes.
        m_panel->fijarPlantillaCambios(false);
        m_plataforma->respuestas.enqueue(ui::Respuesta::Si);
        m_panel->eliminar();
        QCOMPARE(m_plataforma->textos().last(),
                 QString("No se pudo eliminar la plantilla 'Control'"));
        QCOMPARE(filas(), (QStringList{"Control", "[NUEVA]"}));
        // The page is emptied after a successful delete, not before, so the failure leaves the
        // text in place.
        QCOMPARE(aspecto()->text(), QString("queda"));
    }

    // What the user wanted is already true, so the missing file is no error: the row goes and
    // nothing is said after the question.
    void archivoYaBorradoSeVaSinMensaje()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        QVERIFY(QFile::remove(carpeta() + "Control.mvvpdc"));
        lista()->setFilaSeleccionada(fila("Control"));
        m_plataforma->respuestas.enqueue(ui::Respuesta::Si);
        m_panel->eliminar();
        QCOMPARE(m_plataforma->textos().size(), 1); // only the question
        QCOMPARE(filas(), QStringList{"[NUEVA]"});
    }

    // The permission is checked before any question, so a user without it sees no delete prompt
    // and the file stays.
    void eliminarSinPermiso()
    {
        QVERIFY(escribirArchivo(carpeta() + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        abrir();
        lista()->setFilaSeleccionada(fila("Control"));
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        m_panel->eliminar();
        QCOMPARE(m_ventana->negados, 1);
        QVERIFY(m_plataforma->mensajes.isEmpty());
        QVERIFY(QFile::exists(carpeta() + "Control.mvvpdc"));
    }

    // Covers the edges of the mode: selecting an empty name does not arm mode 2, and limpiar()
    // goes back to 0, where the list counts as not loaded and saving has no effect.
    void modoDosSinNombre()
    {
        abrir();
        m_panel->proPanelPlantillas_Seleccionar(QString()); // changes nothing
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 1);
        m_panel->limpiar();
        QCOMPARE(m_panel->ZUVADMvPlantillaModo(), 0);
        QVERIFY(!m_panel->ZUVADMvPlantillasCargadas());
        QVERIFY(!boton("PanelPlantillasBTNsave")->isEnabled());
        m_panel->guardar(); // mode 0: nothing
        QVERIFY(m_plataforma->mensajes.isEmpty());
    }
};

// Supplies main() and runs the private slots in order. The moc output is included after it because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstPanelPlantillas)
#include "tst_panelplantillas.moc"
