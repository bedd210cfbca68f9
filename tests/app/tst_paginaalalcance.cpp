#include "core/Servicios.h"
#include "data/Sesion.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <memory>

// A page of fixed width in a window of any size, as the clinician sees it: no
// part of it lies under a scroll bar out of reach. Where the page is wider
// than the room its frame leaves it, a bar across brings its right edge, and a
// field ending at 20 cm, into view; the vertical bar brings its foot above
// the bar across. A page with room is whole beside the vertical bar, with no
// bar across.
namespace
{

// What the page lies in: its frame, its bars, the page and the two things
// the test looks at on it.
struct Pagina {
    QWidget *marco = nullptr;
    QScrollBar *vertical = nullptr;
    QScrollBar *horizontal = nullptr; // may be missing altogether
    QWidget *pagina = nullptr;
    QWidget *ancho = nullptr; // ends at the page's right edge
    QWidget *bajo = nullptr;  // the lowest thing on the page, or the page itself
};

QRect enMarco(const QWidget *c, const QWidget *marco)
{
    return QRect(c->mapTo(marco, QPoint(0, 0)), c->size());
}

} // namespace

class TstPaginaAlAlcance : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // The screen of `tamano` with a 40-pixel task bar.
    void pantalla(const QSize &tamano)
    {
        plataforma().pantalla = QRect(QPoint(0, 0), tamano);
        plataforma().trabajo = QRect(0, 0, tamano.width(), tamano.height() - 40);
    }

    bool campo(const QString &estructura, int orden, double superior)
    {
        // From 1 cm to 20 cm, the page's edge.
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {estructura, orden, QString("campo%1").arg(orden), QString("Campo %1").arg(orden),
             "TXTCT", "1", QString::number(superior), "19", "1", "", "50", "ZUV5¶¶", "0", true});
    }

    // The record-entry window on a new entry of "Ancha", shown.
    static editor::APLwDocumentos *editorAncho()
    {
        auto *w = new editor::APLwDocumentos;
        core::ParametrosEditor p;
        p.inProceso = 1;
        p.inPacienteNombre = "María Ruiz Gómez";
        p.inPacienteNoKX = "H1";
        p.inDocumentoTitulo = "Ancha";
        p.inDocumentoNombre = "Ancha";
        w->proFormUI_Inicializar(p);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    static Pagina paginaEditor(const QWidget &w, QWidget *pagina, QWidget *ancho, QWidget *bajo)
    {
        return {control(w, "DocumentoFRM"),
                control<QScrollBar>(w, "DocumentoPAGscroll"),
                control<QScrollBar>(w, "DocumentoPAGscrollH"),
                pagina,
                ancho,
                bajo};
    }

    // The checks themselves, on a shown page: its left edge in sight; the bar
    // across, if any, along the foot and never under the vertical one; the
    // ends of the bars bring the page's right edge beside the vertical bar and
    // its lowest thing above the bar across. Whether the bar across shows, as
    // `horizontal` says, is asked last: a page out of reach is the fault.
    static void revisar(const Pagina &p, bool horizontal)
    {
        QVERIFY(p.marco && p.vertical && p.pagina && p.ancho && p.bajo);
        QVERIFY(p.pagina->isVisible());
        const bool hay = p.horizontal && p.horizontal->isVisible();
        const int derecha =
            p.vertical->isVisible() ? p.vertical->geometry().left() : p.marco->width();
        const int abajo = hay ? p.horizontal->geometry().top() : p.marco->height();
        QVERIFY(enMarco(p.pagina, p.marco).left() >= 0);
        if (hay) {
            QCOMPARE(p.horizontal->geometry().left(), 0);
            QCOMPARE(p.horizontal->geometry().right(), derecha - 1);
            QCOMPARE(p.horizontal->geometry().bottom(), p.marco->height() - 1);
            llevarAlFinal(p.horizontal);
            QCOMPARE(p.horizontal->value(), p.horizontal->maximum());
        }
        for (const QWidget *c : {p.ancho, p.pagina}) {
            const QRect r = enMarco(c, p.marco);
            QVERIFY2(r.right() < derecha, qPrintable(QString("«%1» termina en %2, la barra empieza "
                                                             "en %3")
                                                         .arg(c->objectName())
                                                         .arg(r.right())
                                                         .arg(derecha)));
        }
        if (p.vertical->isVisible()) {
            llevarAlFinal(p.vertical);
            QCOMPARE(p.vertical->value(), p.vertical->maximum());
        }
        const QRect ultimo = enMarco(p.bajo, p.marco);
        QVERIFY2(ultimo.bottom() < abajo && ultimo.bottom() >= 0,
                 qPrintable(QString("«%1» de %2 a %3, el área termina en %4")
                                .arg(p.bajo->objectName())
                                .arg(ultimo.top())
                                .arg(ultimo.bottom())
                                .arg(abajo)));
        QCOMPARE(hay, horizontal);
    }

    // For people to look at: CLINARA_CAPTURAS names a folder for a picture of each row.
    static void capturar(QWidget &w)
    {
        const QString carpeta = qEnvironmentVariable("CLINARA_CAPTURAS");
        if (!carpeta.isEmpty())
            w.grab().save(QDir(carpeta).filePath(
                QString("%1 %2.png").arg(QTest::currentTestFunction(), QTest::currentDataTag())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarPaciente("H1", "María Ruiz Gómez", "51000111"));
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "CLAVE"));
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCConfidencialidad = 0"));
        // "Ancha": two fields as wide as the page, the second one low enough
        // for the page to scroll on every screen.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Ancha", "Ancha", true}));
        QVERIFY(campo("Ancha", 1, 2));
        QVERIFY(campo("Ancha", 2, 40));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE Ancha (NoHistoria VARCHAR(15), NoDocumento "
                                    "INTEGER, campo1 VARCHAR(50), campo2 VARCHAR(50))"));
        // A stored entry of it for the documents pane.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
            "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
            {"H1", 1, QVariant(QMetaType(QMetaType::QString)), QDate(2026, 12, 14), "06:20:00",
             "Ana Pérez"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
            {"H1", 1, "Ancha"}));
        QVERIFY(m_clinica->ejecutar("INSERT INTO Ancha (NoHistoria, NoDocumento, campo1, "
                                    "campo2) VALUES (?, ?, ?, ?)",
                                    {"H1", 1, "Dolor lumbar de 3 dias", "Control en un mes"}));
        // A pre-printed prescription sheet lying down: 21,5 cm across.
        QVERIFY(m_clinica->agregarFormulario("Ana Pérez", {{"DiseñoBOrientacion", "Horizontal"}}));
    }

    void init()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana Pérez";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvSesionFecha = QDate(2026, 12, 16);
        s.ZUVGLvEquipoPrincipal = true;
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
    }

    void cleanup() { cerrarVentanas(); }

    // The record-entry window: the entry's page, and a prescription sheet
    // lying down, with and without the patient panel.
    void editor_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("hoja");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("página 1024 × 600 con el paciente")
            << QSize(1024, 600) << true << false << true;
        QTest::newRow("página 1024 × 600 sin el paciente")
            << QSize(1024, 600) << false << false << true;
        QTest::newRow("página 1280 × 800 con el paciente")
            << QSize(1280, 800) << true << false << true;
        QTest::newRow("página 1366 × 768 con el paciente")
            << QSize(1366, 768) << true << false << false;
        QTest::newRow("página 1366 × 768 sin el paciente")
            << QSize(1366, 768) << false << false << false;
        QTest::newRow("página 1920 × 1080") << QSize(1920, 1080) << true << false << false;
        QTest::newRow("hoja 1024 × 600 sin el paciente")
            << QSize(1024, 600) << false << true << true;
        QTest::newRow("hoja 1280 × 800 con el paciente")
            << QSize(1280, 800) << true << true << true;
        QTest::newRow("hoja 1366 × 768 con el paciente")
            << QSize(1366, 768) << true << true << false;
        QTest::newRow("hoja 1920 × 1080") << QSize(1920, 1080) << true << true << false;
    }
    void editor()
    {
        QFETCH(QSize, tamano);
        QFETCH(bool, panel);
        QFETCH(bool, hoja);
        QFETCH(bool, horizontal);
        pantalla(tamano);
        QPointer<editor::APLwDocumentos> w = editorAncho();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->size(), plataforma().trabajo.size());
        if (!panel) {
            clicComoPersona(control(*w, "BotonOpciones"));
            clicComoPersona(control(*w, "BotonOpcionesMenuBTN(1)"));
            QVERIFY(!control(*w, "PanelPaciente")->isVisible());
        }
        Pagina p;
        if (hoja) {
            w->proModulo_Prescripcion_Agregar("Receta", "Acetaminofén 500 mg", false, 0, true);
            QWidget *h = control(*w, "Formulario(2)");
            QVERIFY(h);
            p = paginaEditor(*w, h, h, h);
        } else {
            p = paginaEditor(*w, control(*w, "DocumentoPAG"), control(*w, "DocumentoOBJ_MCO(1)"),
                             control(*w, "DocumentoOBJ_MCO(2)"));
        }
        revisar(p, horizontal);
        capturar(*w);
    }

    // The main window's documents pane showing the stored entry.
    void documentos_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("1024 × 600") << QSize(1024, 600) << true;
        QTest::newRow("1366 × 768") << QSize(1366, 768) << false;
        QTest::newRow("1920 × 1080") << QSize(1920, 1080) << false;
    }
    void documentos()
    {
        QFETCH(QSize, tamano);
        QFETCH(bool, horizontal);
        pantalla(tamano);
        QPointer<mainwindow::APLwAPP> w = new mainwindow::APLwAPP;
        w->proIniciar_Interfaz();
        w->show();
        QCoreApplication::processEvents();
        w->componentes()->paciente()->proAPP_proPacienteABRIR("H1", "María Ruiz Gómez");
        clicComoPersona(control(*w, "BarraMenuVer(1)"));
        clicComoPersona(control(*w, "BarraMenuVerLista1_Item(2)"));
        auto *lista = control<QTableWidget>(*w, "ModuloDOCBarraL_LST");
        QVERIFY(lista && lista->rowCount() == 1);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0, 0)).center());
        QCoreApplication::processEvents();
        QVERIFY(control(*w, "ModuloDOC_FRM")->isVisible());
        revisar({control(*w, "ModuloDOC_FRM"), control<QScrollBar>(*w, "ModuloDOC_FRMscroll"),
                 control<QScrollBar>(*w, "ModuloDOC_FRMscrollH"), control(*w, "ModuloDOC_DocPAG"),
                 control(*w, "ModuloDOC_DocTXT(1)"), control(*w, "ModuloDOC_DocTXT(2)")},
                horizontal);
        capturar(*w);
    }
};

QTEST_MAIN(TstPaginaAlAlcance)
#include "tst_paginaalalcance.moc"
