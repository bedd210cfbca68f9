#include "data/Sesion.h"
#include "documents/PaginaCampos.h"
#include "fixtures/Controles.h"
#include "fixtures/PlataformaPrueba.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace documents;

namespace
{

// The design page's side of the component as the structure window will host
// it: named "APLwDocumentosAdmin", no signature block, records what the page
// asks of it.
class AnfitrionDisenoPrueba : public AnfitrionCampos
{
public:
    // The page tells design from editor by this name alone here, so a test changes behaviour by
    // assigning another one, before or after the page is built.
    QString nombre = kVentanaDiseno;
    // Requests in the order they came, repeats kept, so a test can tell one selection from two.
    QList<int> seleccionados;
    QStringList cambios;
    QString nombreVentana() const override { return nombre; }
    QWidget *ventanaAnfitriona() override { return nullptr; }
    // A fixed session date keeps whatever the page takes from it independent of the day the tests
    // run.
    QDate fechaSesion() const override { return QDate(2026, 12, 11); }
    QString carpetaPlantillas() const override { return QString(); }
    QString usuarioNombre() const override { return "Administrador"; }
    // Zero means no template is open. Any other value makes registraCambios true, and that lets an
    // edit in a control reach campoCambiado.
    int plantillaModo = 0;
    bool plantillaCambios = false;
    int seleccion = 0;
    bool registraCambios() const override { return plantillaModo != 0; }
    void campoCambiado(Arreglo arreglo, int indice) override
    {
        // Written as name and number, for example DocumentoOBJ_TXT(1), so one string comparison
        // checks both the control array and the field.
        cambios << QString("%1(%2)").arg(nombreArreglo(arreglo)).arg(indice);
        plantillaCambios = true;
    }
    void registrarFoco(const documents::FocoControl &) override {}
    // The design page's toggle: a second call on the selected field keeps it
    // selected (keyboard moving), a third deselects it.
    void seleccionarCampo(int indice) override
    {
        // The request is written down and the index kept; deselecting is not played out here. Two
        // clicks on a title therefore leave two equal entries with the field still selected, and a
        // test that needs another selection assigns seleccion itself.
        seleccionados << indice;
        seleccion = indice;
    }
    int campoSeleccionado() const override { return seleccion; }
    void cerrarMenuEmergente() override {}
    bool firma(FirmaDocumento *) const override { return false; }
};

// Builds a field record whose measures are already in twips, the unit the page lays out in: a top
// of 2 cm is stored as about 1133.86. The left margin (1 cm) and the width (6 cm) are fixed, so
// the fields of a test are told apart by their vertical place. Name and title get the same text,
// which lets a test use it both in a formula and as the expected caption.
CampoActual campo(const QString &nombre, const QString &objeto, float superiorCm, float altoCm)
{
    CampoActual c;
    c.Campo = nombre;
    c.Titulo = nombre;
    c.Objeto = objeto;
    c.MLateral = twipsDeCentimetros(1);
    c.MSuperior = twipsDeCentimetros(superiorCm);
    c.TAncho = twipsDeCentimetros(6);
    c.TAlto = twipsDeCentimetros(altoCm);
    // The size travels as text; for a text field "50" reads as a limit of 50 characters.
    c.Tamano = "50";
    c.Requerido = true;
    c.Activo = true;
    return c;
}

// Designer SQL as it would reach a store: recorded, never run.
struct ConsultasVistas {
    QStringList cadenas;
    ConsultorLista consultor()
    {
        // The function captures this object's address, so the recorder has to be alive whenever
        // the page may still query.
        return [this](const QString &cadena, const QString &, const QString &, int) {
            cadenas << cadena;
            data::ResultadoBd r;
            // Success with nothing else filled in: the page sees a query that worked and brought
            // no rows, not a failed one.
            r.ok = true;
            return r;
        };
    }
};

// Tells whether a widget carries the hand cursor itself. A widget without a cursor of its own
// reports its parent's, hence the attribute test first. The hand is a pixmap cursor, whose shape
// is just "bitmap", so the images are compared to tell it from another drawn cursor.
bool conMano(const QWidget *w)
{
    return w->testAttribute(Qt::WA_SetCursor) &&
           w->cursor().pixmap().toImage() == ui::Iconos::cursor().pixmap().toImage();
}

} // namespace

// Each test makes its own host and page, so recorded selections and edits do not carry over to the
// next. Number 0 in the control arrays belongs to the date stamp, which is there without a
// construirFila call; the fields use the row numbers they were built with.
class TstAnfitrionDiseno : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titulosCubrenElCampo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("diseno");
        QTest::newRow("diseño") << kVentanaDiseno << true;
        QTest::newRow("editor") << "APLwDocumentos" << false;
        // The comparison is exact.
        QTest::newRow("minúsculas") << "aplwdocumentosadmin" << false;
    }

    void titulosCubrenElCampo()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, diseno);
        AnfitrionDisenoPrueba anfitrion;
        anfitrion.nombre = nombre;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        // The design builder hands its grid rows by row number.
        QVERIFY(pagina.construirFila(2, campo("Motivo", "TXTCT", 2, 1.5f)));
        QVERIFY(pagina.construirFila(5, campo("Dolor", "NUMIN", 5, 1)));
        pagina.terminarPagina();
        for (int i : {2, 5}) {
            auto *titulo = pagina.control<QLabel>("DocumentoOBJ_TTL", i);
            QVERIFY(titulo);
            const double alto =
                pagina.control<QWidget>("DocumentoOBJ_MCO", i)
                    ? controles::rectTwips(pagina.control<QWidget>("DocumentoOBJ_MCO", i)).Alto
                    : 0;
            // In design the title label is stretched to the height of the field's DocumentoOBJ_MCO
            // plus 315 twips; under another window name it stays at 300. The measures start as
            // centimetres in floating point, so they are compared with a tolerance.
            QVERIFY(qAbs(controles::rectTwips(titulo).Alto - (diseno ? alto + 315 : 300)) < 0.001);
            QCOMPARE(conMano(titulo), diseno);
        }
        // The date stamp's title never takes the hand.
        QVERIFY(!conMano(pagina.control<QWidget>("DocumentoOBJ_TTL", 0)));
        // Row numbers become control numbers unchanged, gaps included: after rows 2 and 5 there is
        // no title 1. Row 5 is a number field with its box in another array, so the text boxes are
        // 0, the date stamp's, and 2.
        QVERIFY(!pagina.control<QWidget>("DocumentoOBJ_TTL", 1));
        QCOMPARE(pagina.indices("DocumentoOBJ_TXT"), (QList<int>{0, 2}));
    }

    void tituloAlternaYEntradaSelecciona()
    {
        AnfitrionDisenoPrueba anfitrion;
        QWidget ventana;
        PaginaCampos pagina(anfitrion, &ventana);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(1, campo("Motivo", "TXTCT", 2, 1)));
        QVERIFY(pagina.construirFila(2, campo("Peso", "NUMER", 4, 1)));
        pagina.terminarPagina();
        pagina.show();
        ventana.show();
        // Qt gives keyboard focus to widgets of the active window, and the second half of this
        // test depends on focus changes, so nothing is clicked before the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        // Each click on a title is one step of the toggle; the date stamp's
        // title selects nothing.
        QTest::mouseClick(pagina.control<QWidget>("DocumentoOBJ_TTL", 0), Qt::LeftButton);
        QVERIFY(anfitrion.seleccionados.isEmpty());
        QTest::mouseClick(pagina.control<QWidget>("DocumentoOBJ_TTL", 1), Qt::LeftButton);
        QTest::mouseClick(pagina.control<QWidget>("DocumentoOBJ_TTL", 1), Qt::LeftButton);
        // The second click is passed on although field 1 is already selected: the title does not
        // filter, and the host decides what a repeated request means.
        QCOMPARE(anfitrion.seleccionados, (QList<int>{1, 1}));
        // Entering an input by the user's click or key selects its field once.
        anfitrion.seleccionados.clear();
        auto *peso = pagina.control<QLineEdit>("DocumentoOBJ_NUM", 2);
        // With this order Shift+Tab from the number box lands on the text box of field 1, whatever
        // other controls were created between them.
        QWidget::setTabOrder(pagina.control<QWidget>("DocumentoOBJ_TXT", 1), peso);
        QTest::mouseClick(peso, Qt::LeftButton);
        QTRY_COMPARE(anfitrion.seleccionados, QList<int>{2});
        QTest::keyClick(peso, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(pagina.control<QWidget>("DocumentoOBJ_TXT", 1)->hasFocus());
        QCOMPARE(anfitrion.seleccionados, (QList<int>{2, 1}));
        // Field 2 now counts as selected, so entering its box again must ask for nothing; a
        // repeated request would be one more step of the toggle.
        anfitrion.seleccion = 2;
        QTest::mouseClick(peso, Qt::LeftButton);
        QTRY_VERIFY(peso->hasFocus());
        QCOMPARE(anfitrion.seleccionados, (QList<int>{2, 1}));
        // The design page holds the whole number an entry would store.
        peso->setText("1.5");
        peso->setCursorPosition(3);
        // The 7 goes in after the third character, to make 1.57. The tag, which holds the value
        // rather than the typed text, must be the whole number 2.
        QTest::keyClick(peso, Qt::Key_7);
        QCOMPARE(controles::tag(peso).toDouble(), 2.0);
    }

    // The focus Qt hands on by itself selects no field: when the focused
    // widget is hidden or disabled, or when the window is activated again. A
    // click in a box that already has the focus selects its field.
    void focoTraspasadoNoSelecciona_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("oculto") << "oculto";
        QTest::newRow("deshabilitado") << "deshabilitado";
        QTest::newRow("ventana activada") << "ventana activada";
    }

    void focoTraspasadoNoSelecciona()
    {
        QFETCH(QString, como);
        AnfitrionDisenoPrueba anfitrion;
        QWidget ventana;
        // A side panel's input before the page in the focus chain.
        auto *panel = new QLineEdit(&ventana);
        panel->move(600, 0);
        PaginaCampos pagina(anfitrion, &ventana);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(1, campo("Motivo", "TXTCT", 2, 1)));
        QVERIFY(pagina.construirFila(2, campo("Peso", "NUMER", 4, 1)));
        pagina.terminarPagina();
        auto *motivo = pagina.control<QLineEdit>("DocumentoOBJ_TXT", 1);
        auto *peso = pagina.control<QLineEdit>("DocumentoOBJ_NUM", 2);
        // The chain runs panel, motivo, peso. When the panel is hidden or disabled while it has
        // the focus, Qt passes the focus to the next widget, so motivo is the box that receives it
        // without the user doing anything.
        QWidget::setTabOrder(panel, motivo);
        QWidget::setTabOrder(motivo, peso);
        pagina.show();
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        QTest::mouseClick(panel, Qt::LeftButton);
        QTRY_VERIFY(panel->hasFocus());
        // Drops whatever was recorded while the window was first shown and got its focus, so that
        // the list speaks of the handover alone.
        anfitrion.seleccionados.clear();
        if (como == "oculto") {
            panel->hide();
        } else if (como == "deshabilitado") {
            panel->setEnabled(false);
        } else {
            // A window that is activated again gives the focus back to the widget that had it
            // last. Motivo therefore needs the focus before the other window takes over.
            QTest::mouseClick(motivo, Qt::LeftButton);
            QTRY_VERIFY(motivo->hasFocus());
            QCOMPARE(anfitrion.seleccionados, QList<int>{1});
            anfitrion.seleccionados.clear();
            // The click above left field 1 selected, and a selected field is not asked for again
            // on entry. Back to 0, a wrong request on reactivation would show up in the list.
            anfitrion.seleccion = 0;
            QWidget otra;
            otra.show();
            QApplication::setActiveWindow(&otra);
            QVERIFY(QTest::qWaitForWindowActive(&otra));
            QApplication::setActiveWindow(&ventana);
            QVERIFY(QTest::qWaitForWindowActive(&ventana));
        }
        QTRY_VERIFY(motivo->hasFocus());
        // A request could still arrive a moment after the focus does. Checking for an empty list
        // at once would miss it.
        QTest::qWait(20);
        QCOMPARE(anfitrion.seleccionados, QList<int>());
        // Motivo already has the focus, so no focus change takes place here and the request has to
        // come from the click itself.
        QTest::mouseClick(motivo, Qt::LeftButton);
        QCOMPARE(anfitrion.seleccionados, QList<int>{1});
        // The user's own Tab goes on selecting.
        QTest::keyClick(motivo, Qt::Key_Tab);
        QTRY_VERIFY(peso->hasFocus());
        QCOMPARE(anfitrion.seleccionados, (QList<int>{1, 2}));
    }

    void imagenDobleClicAvisa_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("mensaje");
        // The picture's tag decides which message appears: "[SAVE]" counts as a picture present,
        // an empty tag as none.
        QTest::newRow("con imagen") << "[SAVE]"
                                    << "Se abre editor para editar imagen. Sin embargo ésta "
                                       "función no está disponible mientras se diseña un documento";
        QTest::newRow("sin imagen")
            << ""
            << "Se abre cuadro de dialogo para buscar y agregar una imagen. Sin embargo ésta "
               "función no está disponible mientras se diseña un documento";
    }

    void imagenDobleClicAvisa()
    {
        QFETCH(QString, tag);
        QFETCH(QString, mensaje);
        // Collects the messages the page shows, so that the test can read them afterwards.
        PlataformaPrueba plataforma;
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(1, campo("Mapa", "IMGEN", 2, 3)));
        pagina.terminarPagina();
        auto *imagen = pagina.control<QLabel>("DocumentoOBJ_IMG", 1);
        // The tag is set after the page is built, so the message has to follow the tag as it
        // stands at the double click.
        controles::fijarTag(imagen, tag);
        QTest::mouseDClick(imagen, Qt::LeftButton);
        QCOMPARE(plataforma.mensajes.size(), 1);
        QCOMPARE(plataforma.mensajes.first().mensaje.texto, mensaje);
        // A click selects the picture field unless it is the selected one.
        QTest::mouseClick(imagen, Qt::LeftButton);
        anfitrion.seleccion = 1;
        QTest::mouseClick(imagen, Qt::LeftButton);
        // One entry after two clicks: unlike a title, the picture asks for nothing when its field
        // is already the selected one.
        QCOMPARE(anfitrion.seleccionados, QList<int>{1});
        // In the editor a double click says nothing.
        anfitrion.nombre = "APLwDocumentos";
        QTest::mouseDClick(imagen, Qt::LeftButton);
        QCOMPARE(plataforma.mensajes.size(), 1);
    }

    void clicEnTituloSelecciona()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(3, campo("Motivo", "TXTCT", 2, 1)));
        pagina.terminarPagina();
        QTest::mouseClick(pagina.control<QWidget>("DocumentoOBJ_TTL", 3), Qt::LeftButton);
        QCOMPARE(anfitrion.seleccionados, QList<int>{3});

        // The name changes on a page that is already built. The title has to look at it when
        // clicked, and the list stays at one entry.
        anfitrion.nombre = "APLwDocumentos";
        QTest::mouseClick(pagina.control<QWidget>("DocumentoOBJ_TTL", 3), Qt::LeftButton);
        QCOMPARE(anfitrion.seleccionados, QList<int>{3});
    }

    void sinBloqueDeFirma()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        // The host's firma returns false, and the signature frame is absent even before the page
        // is begun.
        QVERIFY(!control<QFrame>(pagina, "DocumentoPAGFirmaFRM"));
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(1, campo("Motivo", "TXTCT", 2, 1)));
        pagina.terminarPagina();
        // 2 cm + 435 + 1 cm - 180 for the box, then 600.
        QCOMPARE(pagina.altoTwips(), qRound(3 * 566.92914 + 255 + 600));
    }

    void elementoRepetidoFalla()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(1, campo("Motivo", "TXTCT", 2, 1)));
        // A row number can be built once per page. The second call returns false, leaves its
        // reason in ultimoError and does not touch the field already there, so the title still
        // reads Motivo.
        QVERIFY(!pagina.construirFila(1, campo("Otra", "TXTCT", 4, 1)));
        QCOMPARE(pagina.ultimoError(), QString("El control DocumentoOBJ_TTL(1) ya está cargado."));
        QCOMPARE(pagina.control<QLabel>("DocumentoOBJ_TTL", 1)->text(), QString("Motivo"));
    }

    void cambiosDelUsuario()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        CampoActual c = campo("Motivo", "TXTCT", 2, 1);
        c.DatosPREDET = "inicial";
        QVERIFY(pagina.construirFila(1, c));
        pagina.terminarPagina();
        QVERIFY(anfitrion.cambios.isEmpty()); // the loader's own value is no change
        // No template open: typing marks nothing.
        pagina.control<QLineEdit>("DocumentoOBJ_TXT", 1)->setText("otro");
        QVERIFY(!anfitrion.plantillaCambios);
        anfitrion.plantillaModo = 2;
        pagina.control<QLineEdit>("DocumentoOBJ_TXT", 1)->setText("otro más");
        // One entry, not two: the edit made while no template was open is not reported later.
        QCOMPARE(anfitrion.cambios, QStringList{"DocumentoOBJ_TXT(1)"});
        QVERIFY(anfitrion.plantillaCambios);
    }

    void selectorEligeAlmacen_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("cadena");
        QTest::newRow("con blancos") << " ZUV Datos "
                                     << "principal";
        QTest::newRow("mayúsculas") << "ZUV DATOS"
                                    << "principal";
        QTest::newRow("minúsculas") << "zuv datos"
                                    << "principal";
        QTest::newRow("referencia") << "ZUV REFERENCIA"
                                    << "referencia";
        QTest::newRow("vacío") << ""
                               << "referencia";
    }

    void selectorEligeAlmacen()
    {
        QFETCH(QString, selector);
        QFETCH(QString, cadena);
        // The session is shared by the whole process, so it is reset first. The two connection
        // strings get plain distinct names, and the recorded string then tells which store was
        // asked.
        data::reiniciarSesion();
        data::sesion().ZUVGLvConexionDatos = "principal";
        data::sesion().ZUVGLvConexionReferencia = "referencia";
        AnfitrionDisenoPrueba anfitrion;
        anfitrion.nombre = "APLwDocumentos";
        PaginaCampos pagina(anfitrion);
        ConsultasVistas vistas;
        pagina.listas().fijarConsultor(vistas.consultor());
        pagina.iniciarPagina();
        CampoActual lista = campo("Lista", "LSTBD", 2, 1);
        // The configuration is the query, a semicolon and the selector. Blanks around the selector
        // and its letter case do not matter: " ZUV Datos " picks the main store. An empty selector
        // goes to the reference store.
        lista.DatosCONFIG = "SELECT Nombre FROM Entidades;" + selector;
        QVERIFY(pagina.construirFila(1, lista));
        QVERIFY(
            pagina.listas().subDocumentoOBJ_LoadBBD_Buscar("SELECT 1;" + selector, "x").isEmpty());
        // Two queries are expected, one from building the field and one from the search, and both
        // must go to the same store.
        QCOMPARE(vistas.cadenas, QStringList({cadena, cadena}));
    }

    void muestraDeDisenoNoConsulta_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("consultas");
        QTest::newRow("diseño") << kVentanaDiseno << 0;
        // The editor runs what it is given; the store refuses the sample.
        QTest::newRow("editor") << "APLwDocumentos" << 1;
    }

    void muestraDeDisenoNoConsulta()
    {
        QFETCH(QString, ventana);
        QFETCH(int, consultas);
        AnfitrionDisenoPrueba anfitrion;
        anfitrion.nombre = ventana;
        PaginaCampos pagina(anfitrion);
        ConsultasVistas vistas;
        pagina.listas().fijarConsultor(vistas.consultor());
        pagina.iniciarPagina();
        CampoActual lista = campo("Lista", "LSTBD", 2, 1);
        lista.DatosCONFIG = kMuestraListaBD;
        QVERIFY(pagina.construirFila(1, lista));
        QCOMPARE(vistas.cadenas.size(), consultas);
        // With no query made, the field's tag holds the error text in place of a list. That text
        // counts as a single item, so filling the popup list gives one row that shows it.
        if (consultas == 0) {
            QCOMPARE(controles::tag(pagina.control<QWidget>("DocumentoOBJ_LST", 1)).toString(),
                     kErrorLista);
            QCOMPARE(pagina.emergentes().subDocumentoOBJ_LlenarListaLST(1), 1);
            QCOMPARE(control<QListWidget>(pagina, "DocumentoLST_ListaLST")->item(0)->text(),
                     kErrorLista);
        }
    }

    void disenoConservaValorTrasFallo()
    {
        PlataformaPrueba plataforma;
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        CampoActual numero = campo("Dosis", "NUMER", 2, 1);
        numero.DatosPREDET = "2";
        QVERIFY(pagina.construirFila(1, numero));
        CampoActual calculo = campo("Doble", "CPOCA", 4, 1);
        // A formula names another field in brackets by its Campo. With Dosis at 2 this one gives
        // 4.
        calculo.DatosCONFIG = "[Dosis]*2";
        QVERIFY(pagina.construirFila(2, calculo));
        pagina.terminarPagina();
        auto *caja = pagina.control<QLineEdit>("DocumentoOBJ_CAL", 2);
        pagina.calculos().subDocumentoOBJ_Calcular(2);
        QCOMPARE(controles::tag(caja).toDouble(), 4.0);
        QCOMPARE(caja->text(), QString("4"));

        // The calculation reads its formula from the tag of the field's button, so replacing the
        // tag changes the formula without building the field again.
        controles::fijarTag(pagina.control<QWidget>("DocumentoOBJ_CALbtn", 2), "[Dosis]/0");
        pagina.calculos().subDocumentoOBJ_Calcular(2);
        QCOMPARE(caja->text(), QString("ERR"));
        // After the failure the text and the value part ways: the box shows ERR while its tag
        // keeps 4, the last result that worked.
        QCOMPARE(controles::tag(caja).toDouble(), 4.0);
        QCOMPARE(
            pagina.control<QWidget>("DocumentoOBJ_MCO", 2)->palette().color(QPalette::WindowText),
            ui::vbColor(5987062));
        // One message for both calculations: the first succeeded in silence, and the failed one
        // names its field in the title.
        QCOMPARE(plataforma.mensajes.size(), 1);
        QCOMPARE(plataforma.mensajes.at(0).mensaje.texto, QString("División por cero"));
        QCOMPARE(plataforma.mensajes.at(0).mensaje.titulo, QString("Doble"));
    }
};

QTEST_MAIN(TstAnfitrionDiseno)
#include "tst_anfitriondiseno.moc"
