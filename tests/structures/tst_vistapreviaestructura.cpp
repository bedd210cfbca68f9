/*
 * Checks how a document structure is previewed and printed, and how the administration window
 * reaches those actions and its templates panel. The page tests load fields into a test host,
 * install the page, fill it and call imprimirEstructura, while the platform's alEjecutar hook
 * answers the dialogs that would otherwise wait for a user. Results are read from the text of the
 * PDF, the returned outcome, the list of dialogs and the lines added to SE.log. One clinic and its
 * platform serve the whole run, so init must restore the tables, the session and the hook before
 * each test.
 */
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/Instancias.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "printing/SalidaPrueba.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/PaginaPrueba.h"
#include "structures/PanelPlantillas.h"
#include "structures/VistaPreviaEstructura.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include <memory>

using namespace structures;

// The clinic pointer stays empty until initTestCase runs. The helpers that dereference it can
// therefore only be used from the test slots, not while the object is being constructed.
class TstVistaPreviaEstructura : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the PDFs written by pdfDe and is deleted with its contents when the test object goes
    // away.
    QTemporaryDir m_salida;
    // Length in bytes of SE.log when the current test began. registro() passes it on so that lines
    // from earlier tests are not counted.
    qint64 m_tamRegistro = 0;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // The hook stays in place for later dialogs until another replaces it or init clears it.
    void imprimirA(const QString &ruta) { plataforma().alEjecutar = imprimirEnPdf(ruta); }

    // Prints through the printer dialog, answered by the hook, and returns the text of the
    // resulting PDF. The hook has to be set before the call because the dialog runs inside it. An
    // outcome other than Impreso only gives a warning, so callers must still check the text they
    // get back.
    QString pdfDe(const PaginaDiseno &p, const QString &titulo)
    {
        const QString ruta = m_salida.filePath(QString("vista%1.pdf").arg(siguiente()));
        imprimirA(ruta);
        // The first flag asks for a preview and the second for the printer dialog. With both false
        // the job goes straight to the current printer, as impresoraActualSinDialogo shows.
        const engine::ResultadoMarco r = imprimirEstructura(p, false, true, titulo, nullptr);
        if (r.desenlace != engine::Desenlace::Impreso)
            qWarning() << "not printed" << int(r.desenlace);
        return textoPdf(ruta);
    }

    // Gives each PDF of the run its own name, vista1.pdf, vista2.pdf and so on, so a test cannot
    // read the output of an earlier one.
    static int siguiente()
    {
        static int n = 0;
        return ++n;
    }

    // Lines written to SE.log since the test began, split into their fields.
    QList<QStringList> registro() const
    {
        return lineasRegistro(m_clinica->programa() + "SE.log", m_tamRegistro);
    }

    // Stores a structure with one header row and two field rows for the window tests. It stops
    // with false at the first insert that fails, so callers wrap it in QVERIFY. init removes the
    // rows before the next test.
    bool estructuraGuardada()
    {
        if (!m_clinica->ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                                 "VALUES (?, ?, ?)",
                                 {"DocumentoConsulta", "Consulta", true}))
            return false;
        const QStringList campos = {"Motivo", "Fuma"};
        const QStringList tipos = {"TXTCT", "OSINO"};
        // Orden starts at 1. The top margin is 2 + 2 * i, which gives "2" for Motivo and "4" for
        // Fuma, clear of each other at a height of "0,5". Measures are stored as text with a
        // decimal comma.
        for (int i = 0; i < 2; ++i)
            if (!m_clinica->ejecutar(
                    "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                    "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, "
                    "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {"DocumentoConsulta", i + 1, campos.at(i), "Título " + campos.at(i),
                     tipos.at(i), "1", QString::number(2 + 2 * i), "5,5", "0,5", "", "50",
                     i == 0 ? "ZUV5¶Gripa¶" : "ZUV5¶SI¶", "0", true}))
                return false;
        return true;
    }

private Q_SLOTS:
    // When this slot fails, Qt Test runs none of the test functions, so they can rely on a valid
    // clinic.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init()
    {
        // The field rows go before their headers, an order that works whether or not the database
        // ties one to the other.
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentos"));
        // The reset must come before the assignments below, which it would otherwise undo. The
        // tests then start with the same user, date, report lines and permissions.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvInformesLinea1 = "Consultorio Central";
        s.ZUVGLvInformesLinea2 = "Calle 10 # 5-20";
        s.ZUVGLvInformesLinea3 = "Pie de la clínica";
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        // Taken after the database work above, so only what the test itself causes is counted. A
        // log that does not exist yet has size 0.
        m_tamRegistro = QFileInfo(m_clinica->programa() + "SE.log").size();
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        // Hooks set by tests capture local variables by reference. One left over from a finished
        // test would write to variables that no longer exist.
        plataforma().alEjecutar = nullptr;
    }

    // Qt Test also calls this after a failed test, so a report left open does not reach the next
    // one.
    void cleanup() { engine::proReporteCerrar(); }

    void pdfDeLaEstructura()
    {
        AnfitrionPrueba a;
        // Covers text, number, ticked and unticked boxes, a separator and a note of two lines. The
        // field "bebe" is given no value, unlike "fuma", and stands for the unticked case.
        a.cargar({campoPrueba("titulo", "TTULO", 1, 2, 8, 0.5f),
                  campoPrueba("motivo", "TXTCT", 1, 3, 8, 0.5f, true, false, "Dolor lumbar"),
                  campoPrueba("peso", "NUMER", 1, 4.5f, 3, 0.5f, true, false, "72"),
                  campoPrueba("fuma", "OSINO", 1, 6, 3, 0.5f, true, false, "SI"),
                  campoPrueba("bebe", "OSINO", 5, 6, 3, 0.5f),
                  campoPrueba("sep", "TTSEP", 1, 7.5f, 18, 0.1f),
                  campoPrueba("nota", "TXTAM", 1, 8, 15, 1.5f, true, false, "Primera\nSegunda")});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        // In these tests the page is filled after it has been installed and before anything is
        // printed.
        p.proModulo_Documento_LoadLST();
        const QString texto = pdfDe(p, "Consulta");
        // Both searches below respect case and accents. "Título titulo" must be present, yet it
        // does not match the unwanted design caption "Titulo", which has no accent and a capital
        // T.
        for (const char *t :
             {"Consulta", "Fecha", "Título titulo", "Título motivo", "Dolor lumbar", "Título peso",
              "72", "Título fuma", "SI", "Título bebe", "Título sep", "Título nota", "Primera",
              "Segunda", "Consultorio Central", "Calle 10 # 5-20", "Pie de la clínica"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        // The blank patient block and no design caption of an unused slot.
        for (const char *t : {"Titulo", "Texto", "NoHistoria", "TipoDocumento", "Paciente"})
            QVERIFY2(!texto.contains(QString::fromUtf8(t)), t);
        QCOMPARE(texto.count("SI"), 1); // the unticked one prints nothing
        QVERIFY(registro().isEmpty());
    }

    // Inspects the composed report while its preview is open, because the loaded instance is gone
    // once imprimirEstructura returns. The checks are therefore made inside the hook and their
    // results kept in local variables.
    void composicion()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("peso", "NUMER", 2, 3, 3, 0.5f, true, false, "72"),
                  campoPrueba("sep", "TTSEP", 1, 5, 18, 0.4f),
                  campoPrueba("foto", "IMGEN", 1, 6, 3, 3)});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        // Only tested for null after the call, and must not be dereferenced there: the report it
        // pointed to has been released by then.
        engine::Informe *visto = nullptr;
        QString titulo;
        bool copia = false;
        plataforma().alEjecutar = [&](QDialog &d) {
            if (auto *w = qobject_cast<engine::APLwSysRep *>(&d)) {
                titulo = w->windowTitle();
                visto = engine::instanciaCargada(31);
                if (visto) {
                    // Controls carry the number of their field, counted from 1: Texto1 belongs to
                    // "peso", Linea2 to the separator and Texto3 to the image. Texto0 matches no
                    // field, so its caption must be empty.
                    const engine::Control *num = visto->control(3, "Texto1");
                    // The expected geometry comes from the page itself, not from fixed numbers, so
                    // the report has to use the same positions and units. All the conditions are
                    // joined in one flag, so a failure does not tell which one broke.
                    const ControlCampo c = p.campo(1);
                    copia = num->visible && num->left == c.valor.x() && num->top == c.valor.y() &&
                            num->width == c.valor.width() &&
                            num->alineacion == engine::Alineacion::Derecha &&
                            visto->control(3, "Titulo1")->top == c.titulo.y() &&
                            visto->control(3, "Linea2")->height == p.campo(2).marco.height() &&
                            !visto->control(3, "Texto2")->visible &&
                            visto->control(3, "Texto3")->caption.isEmpty() &&
                            visto->control(3, "Texto0")->caption.isEmpty() &&
                            visto->control(1, "Paciente")->caption.isEmpty() &&
                            visto->control(5, "Usuario")->caption.isEmpty();
                }
            }
            // Closes the preview at once. The outcome is still Vista, because a preview has no
            // accepted or cancelled result of its own here.
            return int(QDialog::Rejected);
        };
        const engine::ResultadoMarco r = imprimirEstructura(p, true, false, "Consulta", nullptr);
        QCOMPARE(r.desenlace, engine::Desenlace::Vista);
        QCOMPARE(plataforma().dialogos, QStringList{"APLwSysRep"});
        QCOMPARE(titulo, QString("Clinara -  Documentos - Consulta"));
        QVERIFY(visto);
        QVERIFY(copia);
        QVERIFY(!engine::instanciaCargada(31)); // nothing survives the call
    }

    void cientoVeinteCampos()
    {
        AnfitrionPrueba a;
        QVector<CampoRegistro> filas;
        // Lays the fields out three to a row. Field 5 goes at left 1 + 6 * 1 = 7 and top 2 + 1.2 *
        // 1 = 3.2, and field 120 at left 13 and top 2 + 1.2 * 39 = 48.8. The integer division by 3
        // has to happen before the product, or the rows would slope.
        for (int i = 1; i <= 120; ++i)
            filas << campoPrueba(QString("c%1x").arg(i, 3, 10, QChar('0')), "TXTCT",
                                 1 + 6 * ((i - 1) % 3), 2 + 1.2f * ((i - 1) / 3), 5, 0.5f);
        a.cargar(filas);
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        const QString texto = pdfDe(p, "Larga");
        for (int i = 1; i <= 120; ++i) {
            // The three digits and the closing x keep one name from being part of another. Without
            // them, a search for field 1 would also be met by field 10 or 100.
            const QString t = QString("Título c%1x").arg(i, 3, 10, QChar('0'));
            QVERIFY2(texto.contains(t), qPrintable(t));
        }
        QVERIFY(registro().isEmpty());
    }

    void campoOcultoNoImprime()
    {
        AnfitrionPrueba a;
        // The middle field differs from its neighbours by the false in its seventh argument. Its
        // title, its value and the design captions of its slot must all stay off the paper, while
        // the field after it still prints.
        a.cargar({campoPrueba("uno", "TXTCT", 1, 2, 5, 0.5f, true, false, "A1"),
                  campoPrueba("oculto", "TXTCT", 1, 3, 5, 0.5f, false, false, "B2"),
                  campoPrueba("tres", "TXTCT", 1, 4, 5, 0.5f, true, false, "C3")});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        const QString texto = pdfDe(p, "Oculta");
        QVERIFY(texto.contains("Título uno"));
        QVERIFY(texto.contains("C3"));
        for (const char *t : {"Título oculto", "B2", "Titulo", "Texto"})
            QVERIFY2(!texto.contains(QString::fromUtf8(t)), t);
    }

    void sextaImagenSeInforma()
    {
        AnfitrionPrueba a;
        QVector<CampoRegistro> filas;
        // The images start at 5, 8 and so on up to 20, each 2.5 high, so they do not overlap. The
        // text field added at 25 comes after them and shows whether printing went on.
        for (int i = 1; i <= 6; ++i)
            filas << campoPrueba(QString("img%1").arg(i), "IMGEN", 1, 2 + 3 * i, 3, 2.5f);
        filas << campoPrueba("despues", "TXTCT", 1, 25, 5, 0.5f, true, false, "sigue");
        a.cargar(filas);
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        const QString texto = pdfDe(p, "Fotos");
        QVERIFY(texto.contains("Título img6"));
        QVERIFY(texto.contains("sigue")); // the next steps ran
        const QList<QStringList> lineas = registro();
        // Six images leave exactly one line in the log, not one for each image. In its fields,
        // counted from 0, 3 holds the module, 4 the procedure and 6 the detail.
        QCOMPARE(lineas.size(), 1);
        QCOMPARE(lineas.at(0).at(3), QString("APLwDocumentosAdmin"));
        QCOMPARE(lineas.at(0).at(4), QString("proDocumento_Imprimir"));
        QCOMPARE(lineas.at(0).at(6), QString()); // no detail
    }

    void impresoraActualSinDialogo()
    {
        AnfitrionPrueba a;
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        QTemporaryDir trabajos;
        // Declared after the folder that receives its jobs, so it is destroyed before that folder
        // is deleted. It must also live until the PDF has been read below.
        ImpresorasPrueba impresoras(trabajos.path());
        bool dialogo = false;
        // Once a QPrintDialog has been seen the flag stays true, whatever dialogs follow. The
        // platform's own list is checked as well, since it records dialogs by name.
        plataforma().alEjecutar = [&](QDialog &d) {
            dialogo = dialogo || qobject_cast<QPrintDialog *>(&d);
            return int(QDialog::Rejected);
        };
        const engine::ResultadoMarco r = imprimirEstructura(p, false, false, "Consulta", nullptr);
        QVERIFY(!dialogo);
        QVERIFY(!plataforma().dialogos.contains("DialogoImpresora"));
        QCOMPARE(r.desenlace, engine::Desenlace::Impreso);
        // The single job goes to the printer named "A". No fields were loaded into the page, so
        // the title is the text looked for in its PDF.
        QCOMPARE(impresoras.trabajos, QStringList{"A"});
        QVERIFY(textoPdf(impresoras.pdf("A")).contains("Consulta"));
    }

    void dialogoCanceladoTerminaNormal()
    {
        AnfitrionPrueba a;
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        // init left no hook, so nobody accepts the printer dialog. Cancelling must be reported as
        // an ordinary outcome, with nothing written to the log.
        const engine::ResultadoMarco r = imprimirEstructura(p, false, true, "Consulta", nullptr);
        QCOMPARE(r.desenlace, engine::Desenlace::Cancelado);
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoImpresora"});
        QVERIFY(registro().isEmpty());
    }

    // The window's print options, as a user reaches them.
    void opcionesDeLaVentana()
    {
        QVERIFY(estructuraGuardada());
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        // The window has to be on screen first; otherwise finding it hidden during the preview
        // would prove nothing.
        w.show();
        bool oculta = false;
        QString titulo;
        plataforma().alEjecutar = [&](QDialog &d) {
            if (auto *v = qobject_cast<engine::APLwSysRep *>(&d)) {
                // Read while the preview is open: the window hides itself for that time and must
                // be visible again after the click returns.
                oculta = w.isHidden();
                titulo = v->windowTitle();
            }
            return int(QDialog::Rejected);
        };
        w.findChild<ui::BotonPlano *>("BotonImprimirOpcionesBTN(1)")->click();
        QCOMPARE(plataforma().dialogos, QStringList{"APLwSysRep"});
        QVERIFY(oculta);
        QVERIFY(w.isVisible());
        QCOMPARE(titulo, QString("Clinara -  Documentos - Consulta"));

        // The list of dialogs grows until it is cleared, so it is emptied before each click to
        // show only what that button opened. Button 1 previews, 3 prints without a dialog and 2
        // asks for the printer.
        plataforma().dialogos.clear();
        w.findChild<ui::BotonPlano *>("BotonImprimirOpcionesBTN(3)")->click();
        QVERIFY(!plataforma().dialogos.contains("DialogoImpresora"));
        plataforma().dialogos.clear();
        w.findChild<ui::BotonPlano *>("BotonImprimirOpcionesBTN(2)")->click();
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoImpresora"});

        // A blank title prints and shows nothing.
        plataforma().dialogos.clear();
        // A single space counts as a blank title, so the text is not merely tested for being
        // empty.
        w.findChild<QLineEdit *>("ItemText(1)")->setText(" ");
        w.findChild<ui::BotonPlano *>("BotonImprimirOpcionesBTN(1)")->click();
        QVERIFY(plataforma().dialogos.isEmpty());
        // Clears the mark of unsaved changes before the window is destroyed at the end of the
        // scope.
        w.proFormDatos_MarcarCambios(false);
    }

    // The templates panel opened on a stored structure lists its templates.
    void panelDePlantillasEnLaVentana()
    {
        QVERIFY(estructuraGuardada());
        QTemporaryDir plantillas;
        data::sesion().ZUVGLvCarpetaPlantillas = plantillas.path() + "/";
        QFile f(plantillas.filePath("Control.mvvpdc"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A template starts with the name of its structure, followed by a field name in brackets
        // and that field's value, with CRLF line ends. "Tos" must therefore end up in the box of
        // Motivo.
        f.write("DocumentoConsulta\r\n[Motivo]\r\nTos\r\n");
        f.close();
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        w.findChild<ui::BotonPlano *>("BotonPaneles")->click();
        w.findChild<ui::BotonPlano *>("BotonPanelesMenuBTN(2)")->click();
        auto *lista = w.findChild<ui::Rejilla *>("PanelPlantillasLST");
        // Rows count from 1. The one file in the folder is listed without its extension, and the
        // entry for a new template comes last.
        QCOMPARE(lista->filas(), 2);
        QCOMPARE(lista->celda(1, 1), QString("Control"));
        QCOMPARE(lista->celda(2, 1), QString("[NUEVA]"));
        // The mode is 1 with the panel just opened and becomes 2 once a stored template is shown,
        // when the save button also takes the template's name in capitals.
        QCOMPARE(w.ZUVADMvPlantillaModo(), 1);
        lista->setFilaSeleccionada(1);
        w.findChild<ui::BotonPlano *>("PanelPlantillasBTNshow")->click();
        QCOMPARE(w.findChild<QLineEdit *>("DocumentoOBJ_TXT(1)")->text(), QString("Tos"));
        QCOMPARE(w.ZUVADMvPlantillaModo(), 2);
        QCOMPARE(w.findChild<ui::BotonPlano *>("PanelPlantillasBTNsave")->text(),
                 QString("Guardar CONTROL"));
        // Filling the boxes from a template must not count as an edit by the user.
        QVERIFY(!w.ZUVADMvPlantillaCambios());

        // A write that fails (the templates folder taken away meanwhile) is
        // reported with the file, and leaves the list and mode.
        w.findChild<QLineEdit *>("DocumentoOBJ_TXT(1)")->setText("Fiebre");
        plataforma().dialogos.clear();
        // Removes the folder after the edit and before the save, so the write itself is what
        // fails.
        QVERIFY(QDir(plantillas.path()).removeRecursively());
        w.findChild<ui::BotonPlano *>("PanelPlantillasBTNsave")->click();
        const QList<QStringList> lineas = registro();
        QCOMPARE(lineas.size(), 1);
        QCOMPARE(lineas.at(0).at(4), QString("proPanelPlantillas_Guardar"));
        QCOMPARE(lineas.at(0).at(6), plantillas.filePath("Control.mvvpdc"));
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwSysME"}); // the error window
        QCOMPARE(lista->filas(), 2);
        QCOMPARE(w.ZUVADMvPlantillaModo(), 2);
        // After the failed save the edit still counts as unsaved and the template stays selected,
        // so the user's text is not taken for stored.
        QVERIFY(w.ZUVADMvPlantillaCambios());
        w.proFormDatos_MarcarCambios(false);
    }

    // A link in the templates folder is never written through, wherever it points.
    void guardarNoSigueEnlaces_data()
    {
        QTest::addColumn<QString>("destino");
        // Targets are relative to the folder that holds the link, so this one leads from
        // Plantillas to the file in the sibling folder "fuera". The last row names a file that
        // does not exist, which a write through the link would create.
        QTest::newRow("fuera de la carpeta") << "../fuera/victima.txt";
        QTest::newRow("otra plantilla") << "Otra.mvvpdc";
        QTest::newRow("sin destino") << "../fuera/nada.txt";
    }
    void guardarNoSigueEnlaces()
    {
        QFETCH(QString, destino);
        QVERIFY(estructuraGuardada());
        QTemporaryDir raiz;
        QVERIFY(QDir(raiz.path()).mkpath("Plantillas") && QDir(raiz.path()).mkpath("fuera"));
        const QString carpeta = raiz.filePath("Plantillas") + "/";
        data::sesion().ZUVGLvCarpetaPlantillas = carpeta;
        // Both files are created for every row, whichever one the link points to, so the check at
        // the end can cover both each time.
        for (const QString &ruta : {raiz.filePath("fuera/victima.txt"), carpeta + "Otra.mvvpdc"}) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("intacto\r\n") > 0);
        }
        // QFile::link does not need the target to exist, which makes the row without a target
        // possible.
        QVERIFY(QFile::link(destino, carpeta + "trampa.mvvpdc"));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        auto *panel = w.findChild<PanelPlantillas *>();
        QVERIFY(panel);
        // Called directly on the panel with the link's path, so the outcome can be read from the
        // return value, false when nothing was saved.
        QVERIFY(!panel->proPanelPlantillas_Guardar(carpeta + "trampa.mvvpdc"));
        // Said as what it is, not as an unexpected error.
        QVERIFY(registro().isEmpty());
        QCOMPARE(plataforma().textos(),
                 QStringList{"La plantilla no se guardó: el archivo " + carpeta +
                             "trampa.mvvpdc es un enlace a otro archivo, y no se escribe a través "
                             "de un enlace. Guárdela con otro nombre."});
        // Compares the bytes on disk with what was written above, so even a rewrite with other
        // line ends would be noticed.
        for (const QString &ruta : {raiz.filePath("fuera/victima.txt"), carpeta + "Otra.mvvpdc"}) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("intacto\r\n"));
        }
        QVERIFY(!QFileInfo::exists(raiz.filePath("fuera/nada.txt")));
        // The link must still be a link: replacing it with an ordinary file would also be a write
        // to that name.
        QVERIFY(QFileInfo(carpeta + "trampa.mvvpdc").isSymLink());
    }
};

// Starts a QApplication, which the windows, dialogs and printing used here need.
QTEST_MAIN(TstVistaPreviaEstructura)
#include "tst_vistapreviaestructura.moc"
