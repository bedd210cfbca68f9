/*
 * Runs the content of a document entry, its page frame and the column of summary, documents,
 * prescriptions and pictures, under a bare window instead of the editor. The window implements
 * both host interfaces, and what the content asks of it becomes a line of text. The content also
 * writes into the EstadoEditor it was given, which here belongs to the window. A test acts on a
 * control or calls the content, and then compares the controls, the state and the recorded calls.
 * The clinic fixture has to be up before the first of them, so initTestCase creates it.
 */
#include "data/Sesion.h"
#include "documents/AnfitrionCampos.h"
#include "documents/AnfitrionEditor.h"
#include "documents/ContenidoEntrada.h"
#include "documents/EstadoEditor.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/Dibujos.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace documents;

namespace
{

// A window that hosts an entry's content and no control of its own for it:
// it writes down what the content asks of it.
class AnfitrionPrueba : public QWidget, public AnfitrionCampos, public AnfitrionEditor
{
public:
    // Calls in order, with their argument, such as "imagen 1". The interface methods with empty
    // bodies leave no trace here.
    QStringList llamadas;
    // The content works on this very object, so tests read its effects here. The window is
    // declared before the content in each test and is thus destroyed after it.
    EstadoEditor estado;

    // The three slots above the picture panel add up to 7530 twips, about 502 pixels at 96 dots
    // per inch, so the thumbnails fall inside the window and can be clicked.
    AnfitrionPrueba() { resize(1200, 800); }

    QString nombreVentana() const override { return "AnfitrionPrueba"; }
    QWidget *ventanaAnfitriona() override { return this; }
    QDate fechaSesion() const override { return QDate(2026, 12, 11); }
    QString carpetaPlantillas() const override { return QString(); }
    QString usuarioNombre() const override { return "Administrador"; }
    // Edits count as changes while the state's process is 1, so the tests that expect
    // ZUVDOCvFormDatosCambios set it first.
    bool registraCambios() const override { return estado.ZUVDOCvFormDatosProceso == 1; }
    void campoCambiado(Arreglo, int) override {}
    void registrarFoco(const FocoControl &) override {}
    void seleccionarCampo(int) override {}
    int campoSeleccionado() const override { return 0; }
    void cerrarMenuEmergente() override {}
    bool firma(FirmaDocumento *) const override { return false; }

    void seleccionDocumento(int fila) override { llamadas << QString("documento %1").arg(fila); }
    void seleccionPrescripcion(int fila) override
    {
        llamadas << QString("prescripcion %1").arg(fila);
    }
    void seleccionImagen(int n) override { llamadas << QString("imagen %1").arg(n); }
    void proFormUI_Limpiar() override { llamadas << "limpiar"; }
    void proFormUI_SoloLectura() override { llamadas << "solo lectura"; }
    void proFormUI_PanelPaciente_Load(const QString &) override {}
    void ponerAvance(const QString &caption) override { llamadas << "avance " + caption; }
    void imagenDobleClic() override { llamadas << "doble clic"; }
    void ponerClasificacion(const QString &texto) override { llamadas << "clasificacion " + texto; }
    void relojEntrada(bool enMarcha) override { llamadas << QString("reloj %1").arg(enMarcha); }
    void paginaDesplazada(int valor) override { llamadas << QString("desplazada %1").arg(valor); }
};

// The measures are in twips. The slots are stacked from the top, so each height also fixes where
// the next panel begins.
MedidasColumna medidas()
{
    MedidasColumna m;
    m.ancho = 4290;
    m.altoResumen = 3210;
    m.altoDocumentos = 1860;
    m.altoPrescripciones = 2460;
    return m;
}

} // namespace

// The content of an entry builds the page frame and the content column it
// drives under whatever window hosts it, under their object names, and
// reaches that window only through its two interfaces.
class TstContenidoEntrada : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the picture files the tests draw. As a member it keeps their paths valid for the whole
    // run and removes them at its end.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        // A failed check in initTestCase keeps the test functions from running, so a fixture that
        // did not come up is reported once, here.
        QVERIFY(m_clinica->valida());
        QVERIFY(m_dir.isValid());
    }

    // Runs before each test and each data row, so the user name is put back whatever the previous
    // one left in the session.
    void init() { data::sesion().ZUVGLvUsuarioNombre = "Administrador"; }

    void construyeSusPartes_data()
    {
        QTest::addColumn<QString>("nombre");
        // One data row per part, so a part that is absent is reported under its own name. A number
        // in parentheses picks an element of a control array.
        for (const char *n :
             {"DocumentoFRM", "DocumentoFRM_IMGfdo", "ImagenPAG", "DocumentoPAGscroll",
              "Formulario(1)", "Formulario(2)", "PanelContenido", "PanelResumen",
              "PanelResumen_LBL(1)", "PanelResumen_LBL(2)", "PanelResumen_LBL(3)", "ItemListTTL(1)",
              "PanelDocumentos", "PanelDocumentosLST", "PanelDocumentosCANT", "PanelPrescripciones",
              "PanelImagenes"})
            QTest::newRow(n) << QString(n);
    }

    void construyeSusPartes()
    {
        QFETCH(QString, nombre);
        AnfitrionPrueba w;
        ContenidoEntrada c(w, w, w.estado, medidas());
        QWidget *parte = control(w, nombre);
        QVERIFY(parte);
        // The part's top-level window is the host, so it was built inside it and not as a window
        // of its own. Building must also call nothing on the host.
        QCOMPARE(parte->window(), static_cast<QWidget *>(&w));
        QVERIFY(w.llamadas.isEmpty());
    }

    // The column's slots come from the window's measures.
    void columnaEnSusMedidas()
    {
        AnfitrionPrueba w;
        ContenidoEntrada c(w, w, w.estado, medidas());
        QCOMPARE(control(w, "PanelResumen")->geometry(),
                 ui::Twips::aPixeles(QRect(0, 0, 4290, 3210)));
        QCOMPARE(control(w, "PanelDocumentos")->geometry(),
                 ui::Twips::aPixeles(QRect(0, 3210, 4290, 1860)));
        // The sum is converted, not the converted heights summed, so pixel rounding does not pile
        // up from one slot to the next: this panel begins at 5070 twips and the next at 7530.
        QCOMPARE(control(w, "PanelPrescripciones")->y(), ui::Twips::aPixeles(3210 + 1860));
        QCOMPARE(control(w, "PanelImagenes")->y(), ui::Twips::aPixeles(3210 + 1860 + 2460));
    }

    // A picture added and clicked: the state holds it, the thumbnail shows
    // it, and the selection and the double click reach the window.
    void imagenesHastaLaVentana()
    {
        AnfitrionPrueba w;
        ContenidoEntrada c(w, w, w.estado, medidas());
        // Set before the picture is added, since adding it has to mark the state as changed.
        w.estado.ZUVDOCvFormDatosProceso = 1;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        c.proModulo_Imagen_Agregar(archivoDibujo(m_dir.path(), "rx", Qt::red), "Rx", true);
        // Adding already selects the picture, hence a call before any click. The list is cleared
        // further down so that the click's own call can be told apart.
        QCOMPARE(w.llamadas, QStringList{"imagen 1"});
        QCOMPARE(w.estado.ZUVDOCvImagenes.size(), 1);
        QCOMPARE(w.estado.ZUVDOCvImagenes.first().nombre, QString("Rx"));
        QVERIFY(w.estado.ZUVDOCvFormDatosCambios);
        auto *panel = control<PanelImagenes>(w, "PanelImagenes");
        QCOMPARE(control<QLabel>(w, "PanelImagenesCANT")->text(), QString("1"));
        QCOMPARE(panel->miniatura(1)->toolTip(), QString("Rx"));

        w.llamadas.clear();
        clicComoPersona(panel->miniatura(1));
        QTest::mouseDClick(panel->miniatura(1), Qt::LeftButton);
        // The double click adds its own call and does not announce the selection a second time.
        QCOMPARE(w.llamadas, (QStringList{"imagen 1", "doble clic"}));
        // Pictures are numbered from 1, while the state's list starts at 0: picture 1 is its first
        // element.
        QVERIFY(c.marcarImagen(1));
        QCOMPARE(c.imagenSeleccionada(), 1);
        QVERIFY(c.renombrarImagen(1, "Frente"));
        QCOMPARE(w.estado.ZUVDOCvImagenes.first().nombre, QString("Frente"));
        QCOMPARE(panel->miniatura(1)->toolTip(), QString("Frente"));
    }

    // The page scroll bar's value reaches the window's wheel through it.
    void desplazamientoHastaLaVentana()
    {
        AnfitrionPrueba w;
        ContenidoEntrada c(w, w, w.estado, medidas());
        // A scroll bar clamps a value to its range, so 40 arriving intact also shows that the
        // range reaches that far.
        control<QScrollBar>(w, "DocumentoPAGscroll")->setValue(40);
        QCOMPARE(w.llamadas, QStringList{"desplazada 40"});
    }

    // The summary is written and read through the content.
    void resumen()
    {
        AnfitrionPrueba w;
        ContenidoEntrada c(w, w, w.estado, medidas());
        // Date and user go to labels 1 and 3. The title and the structure name are also kept in
        // the state, and limpiarResumen must empty both there.
        c.ponerResumen("11/12/2026 8:49", "Evolución médica", "EVOLUCION", "Administrador");
        QCOMPARE(control<QLabel>(w, "PanelResumen_LBL", 1)->text(), QString("11/12/2026 8:49"));
        QCOMPARE(control<QLabel>(w, "PanelResumen_LBL", 3)->text(), QString("Administrador"));
        QCOMPARE(w.estado.ZUVDOCvTituloPrincipal, QString("Evolución médica"));
        QCOMPARE(w.estado.ZUVDOCvEstructuraPrincipal, QString("EVOLUCION"));
        c.limpiarResumen();
        QCOMPARE(w.estado.ZUVDOCvTituloPrincipal, QString());
        QCOMPARE(w.estado.ZUVDOCvEstructuraPrincipal, QString());
    }

    // Typing on the sheet in use reaches the selected prescription, and a
    // text the content puts there itself does not.
    void hojaHastaLaPrescripcion()
    {
        AnfitrionPrueba w;
        ContenidoEntrada c(w, w, w.estado, medidas());
        w.estado.ZUVDOCvFormDatosProceso = 1;
        w.estado.ZUVDOCvFormularioIndice = 1;
        w.estado.ZUVDOCvFormularioCargado = true; // no sheet design to read
        c.proModulo_Prescripcion_Agregar("Receta", "Reposo", false, 0, true);
        // The row's selection reaches the window (the grid's signal and the
        // procedure both name it).
        QCOMPARE(QSet<QString>(w.llamadas.cbegin(), w.llamadas.cend()),
                 QSet<QString>{"prescripcion 1"});
        c.marcarPrescripcion(1);
        // Adding and marking may have set the flag. Cleared here, it speaks of ponerTextoHoja
        // alone in the check that follows.
        w.estado.ZUVDOCvFormDatosCambios = false;
        c.ponerTextoHoja(1, "Reposo");
        QVERIFY(!w.estado.ZUVDOCvFormDatosCambios);
        auto *texto = control<QPlainTextEdit>(w, "Formulario_TextoPresc", 1);
        QVERIFY(texto);
        // New text leaves the cursor at the start, where the keys would be inserted before
        // "Reposo". Real key events are used because text placed by code must not count as typing.
        texto->moveCursor(QTextCursor::End);
        QTest::keyClicks(texto, " absoluto");
        QCOMPARE(w.estado.ZUVDOCvPrescripciones.first().texto, QString("Reposo absoluto"));
        QVERIFY(w.estado.ZUVDOCvFormDatosCambios);
        // Row 1 of the grid is the first prescription, index 0 in the state's list; both must
        // follow the typing.
        QCOMPARE(control<ui::Rejilla>(w, "PanelPrescripcionesLST")->celda(1, 2),
                 QString("Reposo absoluto"));
    }
};

QTEST_MAIN(TstContenidoEntrada)
#include "tst_contenidoentrada.moc"
