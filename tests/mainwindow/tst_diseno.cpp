/*
 * Checks window geometry in twips, mostly on a plain layout model and once on a live window whose
 * widgets must sit where that model puts them. Most layout tests build a state, set the inputs
 * that matter, run one pass for a window size and compare rectangles with worked numbers; some run
 * a second pass to see what survives it. The pass goes from the window down to its two module
 * panes, then copies the visible pane's scroll bar to the window's. Other tests cover page
 * position and scroll step rounding, drop-down toggling, shortcut keys and refresh codes, many of
 * them driven by data tables.
 */
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/APLwAPPLogica.h"
#include "mainwindow/Diseno.h"
#include "mainwindow/Menus.h"
#include "patients/DisenoPanelPAC.h"
#include "patients/PanelPAC.h"
#include "printing/DisenoPanelVisor.h"
#include "printing/PanelVisor.h"
#include "ui/Twips.h"

#include <QPushButton>
#include <QTest>

using namespace mainwindow;
using namespace mainwindow::diseno;

namespace
{

// The window's layout with its two panes': the window gives each pane its
// rectangle and the pane lays out its own parts in it; FormScroll mirrors the
// visible module's bar. A part is found in the layout of the pane that has
// it, else in the window's.
struct Modelo : Estado {
    patients::DisenoPanelPAC pac;
    printing::DisenoPanelVisor doc;

    // Returns a reference into whichever layout owns the name, so a test can change a part before
    // a pass and the pass will start from that value. The patient pane is asked first, then the
    // documents pane, then the window.
    QRectF &operator[](const QString &nombre)
    {
        if (pac.g.contains(nombre))
            return pac[nombre];
        return doc.g.contains(nombre) ? doc[nombre] : Estado::operator[](nombre);
    }
    // Read-only lookup with the same search order as operator[], usable on a const Modelo such as
    // the one panelesDeLaVentanaDisenada keeps.
    QRectF r(const QString &nombre) const
    {
        if (pac.g.contains(nombre))
            return pac.r(nombre);
        return doc.g.contains(nombre) ? doc.r(nombre) : Estado::r(nombre);
    }
};

// Copies the position, range and both steps. Visibility is left out, so a test that cares whether
// a bar is shown has to ask the pane's own bar.
void espejo(const core::BarraPagina &desde, core::BarraPagina &hacia)
{
    hacia.valor = desde.valor;
    hacia.maximo = desde.maximo;
    hacia.cambioGrande = desde.cambioGrande;
    hacia.cambioPequeno = desde.cambioPequeno;
}

// One complete pass. The order matters: the panes are sized from rectangles that the window's pass
// has just written, and the mirror needs the scroll values that the panes' passes leave.
void aplicar(Modelo &e, double ancho, double alto)
{
    // The namespace is spelled out because a plain call would pick this Modelo overload again and
    // recurse without end.
    diseno::aplicar(e, ancho, alto);
    // Estado::r is named explicitly to read the window's own rectangle for the pane, bypassing the
    // pane-first lookup of Modelo::r.
    const QRectF pac = e.Estado::r("ModuloPAC");
    e.pac.aplicar(pac.width(), pac.height());
    const QRectF doc = e.Estado::r("ModuloDOC");
    // Must be set before the documents pane is laid out: while hidden, that pane keeps its scroll
    // position and page top, as paginaOcultaConservaSuPosicion checks.
    e.doc.visible = e.moduloVisible == 2;
    e.doc.aplicar(doc.width(), doc.height());
    // Module 1 is the patient pane and 2 the documents pane. With another value neither bar is
    // copied and formScroll stays as the window's pass left it.
    if (e.moduloVisible == 1)
        espejo(e.pac.barra, e.formScroll);
    else if (e.moduloVisible == 2)
        espejo(e.doc.barra, e.formScroll);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix, which then runs once per row. QFETCH finds columns
// by name and type, so both must match addColumn exactly.
class TstDiseno : public QObject
{
    Q_OBJECT

private:
    // Starts from a fresh model, so nothing carries over from an earlier pass. Tests that need a
    // page height, button width or scroll position set first build the Modelo themselves.
    static Modelo pasada(double ancho, double alto, int modulo = 1)
    {
        Modelo e;
        e.moduloVisible = modulo;
        aplicar(e, ancho, alto);
        return e;
    }

private Q_SLOTS:
    void panelesDeLaVentanaDisenada()
    {
        // The expected values follow from two subtractions: 20490 - 4290 for the side bar leaves a
        // module 16200 wide, and 11520 - 1290 above it leaves 10230 of height.
        const Modelo e = pasada(20490, 11520);
        QCOMPARE(e.r("ModuloPAC"), QRectF(0, 1290, 16200, 10230));
        QCOMPARE(e.r("ModuloDOC"), e.r("ModuloPAC"));
        QCOMPARE(e.r("BarraLateral"), QRectF(16200, 1290, 4290, 10230));
        QCOMPARE(e.r("BarraMenuBuscar").left(), 16200.0);
        QCOMPARE(e.r("BarraMenuBuscar").top(), 1290.0);
        QCOMPARE(e.r("ModuloPACBarraL_LSTfrm").height(), 6135.0);
        QCOMPARE(e.r("ModuloPACBarraL_LST").height(), 6135.0);
        QCOMPARE(e.r("BarraMenuBuscar_LSTfrm").height(), 8580.0);
        // The button's top is measured in the drop-down: the list starts at 810, is 8580 high and
        // is followed by a gap of 120, giving 9510.
        QCOMPARE(e.r("BarraMenuBuscar_BTNini").top(), 8580.0 + 120 + 810);
        QCOMPARE(e.r("BarraTituloTXT").left(), 9135.0);
        QCOMPARE(e.r("BarraTituloBarraBTN").left(), 20490.0 - 2535);
        QCOMPARE(e.r("BarraMenuFiltro").left(), 20490.0 - 4290);
        // The toolbar ends 120 twips before the module's right edge; the name fills the rest.
        QCOMPARE(e.r("ModuloPAC_BRR").left(), 16200.0 - (8385 + 120));
        QCOMPARE(e.r("ModuloPAC_PacienteNombre").width(), 16200.0 - (8385 + 120) - 210);
        QCOMPARE(e.r("ModuloPAC_FRM"), QRectF(0, 930, 16200, 10230 - 930));
        // FormScroll sits just outside the window.
        QCOMPARE(e.r("FormScroll").topLeft(), QPointF(20490, 11520));
        // Documents side bar: grid between the filter box and the buttons.
        QCOMPARE(e.r("ModuloDOCBarraL_LSTfrm"), QRectF(0, 945, 4290, 10230 - (945 + 1635)));
        // The grid starts at 945 and is 10230 - 2580 = 7650 high, so the buttons begin at 8595 and
        // their 1635 reach exactly the bottom at 10230.
        QCOMPARE(e.r("ModuloDOCBarraL_BTNfrm").top(), 945.0 + 10230 - (945 + 1635));
    }

    // The documents module's title and toolbar: at the designed width both
    // keep their designed sizes; narrower, the toolbar keeps what its buttons
    // take and the title what is left before it; on a window as wide as the
    // toolbar's buttons nothing overlaps even though the title vanishes.
    void cabeceraDeDocumentos_data()
    {
        // Inputs are the window width and the width the buttons take; outputs are the toolbar and
        // title rectangles. In each row the toolbar ends 120 twips before the module's right edge,
        // for example 6915 + 9165 = 16080 in a module of 16200.
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("botones");
        QTest::addColumn<QRectF>("barra");
        QTest::addColumn<QRectF>("titulo");
        QTest::newRow("diseñada") << 20490.0 << 5000.0 << QRectF(16200 - 9285, 210, 9165, 540)
                                  << QRectF(210, 210, 6300, 495);
        // At 1024 pixels the module is 15360 - 4290 = 11070 twips wide.
        QTest::newRow("1024 píxeles")
            << 15360.0 << 5000.0 << QRectF(5950, 210, 5000, 540) << QRectF(210, 210, 5620, 495);
        // The buttons are narrow enough for the designed title beside them.
        QTest::newRow("botones cortos")
            << 15360.0 << 3000.0 << QRectF(6630, 210, 4320, 540) << QRectF(210, 210, 6300, 495);
        // The module is 10000 - 4290 = 5710 wide, so the toolbar starts at 5710 - 120 - 5500 = 90.
        // The title would need a width of 90 - 120 - 210 = -240, which has to be held at 0 rather
        // than go negative.
        QTest::newRow("sin sitio para el título")
            << 10000.0 << 5500.0 << QRectF(90, 210, 5500, 540) << QRectF(210, 210, 0, 495);
    }
    void cabeceraDeDocumentos()
    {
        QFETCH(double, ancho);
        QFETCH(double, botones);
        QFETCH(QRectF, barra);
        QFETCH(QRectF, titulo);
        Modelo e;
        e.moduloVisible = 2;
        // The button width is an input of the documents pane's layout, so it has to be in place
        // before the pass.
        e.doc.anchoBotones = botones;
        aplicar(e, ancho, 9000);
        QCOMPARE(e.r("ModuloDOC_BRR"), barra);
        QCOMPARE(e.r("ModuloDOC_LBLTitulo"), titulo);
        // A second pass from the geometry the first one left changes nothing.
        aplicar(e, ancho, 9000);
        // Guards against a pass that takes its own earlier result as the designed size, which
        // would shrink or shift the toolbar a little on every resize.
        QCOMPARE(e.r("ModuloDOC_BRR"), barra);
    }

    // The live window: the inner panes of the side bars and of the search
    // drop-down are where the layout pass puts them (15 twips per pixel).
    void panelesInternosEnLaVentana()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        // The session is shared by the whole process, so it is reset before this test fills in the
        // user, connection and permissions, and all of that is done before the window is built.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvConexionDatos = clinica.cadenaDatos();
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        // At 15 twips per pixel, 1366 x 768 is 20490 x 11520 twips, the same size the model tests
        // use. Screen and work area are equal, so nothing is taken off the window's height.
        clinica.plataforma()->pantalla = QRect(0, 0, 1366, 768);
        clinica.plataforma()->trabajo = QRect(0, 0, 1366, 768);
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.show();
        QCoreApplication::processEvents();

        // Gives a widget's geometry relative to its parent, converted to twips. A name with no
        // widget yields a null QRect, so the comparison fails instead of dereferencing a null
        // pointer.
        auto twips = [&w](const char *nombre) {
            const QWidget *c = control(w, nombre);
            return c ? QRect(c->x() * 15, c->y() * 15, c->width() * 15, c->height() * 15) : QRect();
        };
        // A window 11520 twips high leaves H = 10230 below the menu bar.
        QCOMPARE(w.height() * 15, 11520);
        // The frame stands 15 twips inside the side bar on either side, 4290 - 30 = 4260. Its
        // height is H - 4095 = 6135, the same formula the restored window uses further down.
        QCOMPARE(twips("ModuloPACBarraL_LSTfrm"), QRect(15, 4065, 4260, 6135));
        QCOMPARE(twips("ModuloPACBarraL_LST"), QRect(0, 0, 4260, 6135));
        QCOMPARE(twips("ModuloPACBarraL_LSTestado"), QRect(0, 2910, 4260, 315));
        QCOMPARE(twips("BarraMenuBuscar"), QRect(16200, 1290, 4290, 10230));
        QCOMPARE(twips("BarraMenuBuscar_LSTfrm"), QRect(15, 810, 4260, 8580));
        QCOMPARE(twips("BarraMenuBuscar_LST"), QRect(0, 0, 4260, 8580));
        QCOMPARE(twips("BarraMenuBuscar_BTNini"), QRect(120, 8580 + 120 + 810, 4050, 600));
        QCOMPARE(twips("ModuloDOCBarraL_BuscadorFRM"), QRect(0, 0, 4290, 945));
        QCOMPARE(twips("ModuloDOCBarraL_LSTfrm"), QRect(0, 945, 4290, 10230 - (945 + 1635)));
        QCOMPARE(twips("ModuloDOCBarraL_BTNfrm"), QRect(0, 10230 - 1635, 4290, 1635));
        QCOMPARE(twips("ModuloDOCBarraL_LBLEstado"), QRect(0, 4140, 4290, 315));

        // Every pane of the model is where the model says, in its container.
        // ... the window's, and each pane's in its pane.
        const auto *doc = qobject_cast<printing::PanelVisor *>(w.moduloDocumentos());
        const auto *pac = qobject_cast<patients::PanelPAC *>(w.moduloPaciente());
        // Both casts must succeed before the lambda below runs, since it dereferences the two
        // pointers without checking them.
        QVERIFY(doc && pac);
        // Collects name, rectangle and container from the three layouts, then compares each with
        // the live widget. It returns the first mismatch as text and an empty string when all
        // agree, so a failed QCOMPARE prints which part is wrong. It reads the layouts anew on
        // each call and can be repeated after a resize.
        auto comoElModelo = [&w, doc, pac]() {
            QVector<std::tuple<QString, QRectF, QString>> partes;
            for (auto it = w.diseno().g.cbegin(); it != w.diseno().g.cend(); ++it)
                partes << std::make_tuple(it.key(), it.value(), contenedor(it.key()));
            for (auto it = pac->diseno().g.cbegin(); it != pac->diseno().g.cend(); ++it)
                partes << std::make_tuple(it.key(), it.value(),
                                          patients::DisenoPanelPAC::contenedor(it.key()));
            for (auto it = doc->diseno().g.cbegin(); it != doc->diseno().g.cend(); ++it)
                partes << std::make_tuple(it.key(), it.value(),
                                          printing::DisenoPanelVisor::contenedor(it.key()));
            for (const auto &[nombre, rectangulo, dentro] : partes) {
                const QWidget *c = control(w, nombre);
                // Names without a widget are skipped, so this check alone does not prove that a
                // part exists; the explicit comparisons above do that for the main panes.
                if (!c || nombre == "FormScroll")
                    continue;
                // Geometry is relative to the parent, so equal numbers mean nothing if the widget
                // hangs from another container. An empty container name skips this check.
                if (!dentro.isEmpty() && c->parentWidget() != control(w, dentro))
                    return QString("%1 no está en %2").arg(nombre, dentro);
                // Compared in pixels, through the model's conversion, because a widget holds whole
                // pixels and a rectangle in twips need not be a multiple of 15.
                if (c->geometry() != ui::Twips::aPixeles(rectangulo))
                    return QString("%1 en otro lugar").arg(nombre);
            }
            return QString();
        };
        QCOMPARE(comoElModelo(), QString());

        // Restored to 19200 x 9000 twips: H = 7710; and back, with nothing lost.
        control<QPushButton>(w, "BarraTituloBarraBTN_Max")->click();
        // Lets the events posted by the click be handled before anything is measured.
        QCoreApplication::processEvents();
        QCOMPARE(w.height() * 15, 9000);
        // With H = 7710 the list is 7710 - 4095 = 3615 high while its top stays at 4065: the lists
        // absorb the lost height and the parts above them do not move.
        QCOMPARE(twips("ModuloPACBarraL_LSTfrm"), QRect(15, 4065, 4260, 7710 - 4095));
        QCOMPARE(twips("BarraMenuBuscar_LSTfrm"), QRect(15, 810, 4260, 7710 - 1650));
        QCOMPARE(twips("BarraMenuBuscar_BTNini").top(), 7710 - 1650 + 930);
        QCOMPARE(twips("ModuloDOCBarraL_LSTfrm").height(), 7710 - 2580);
        QCOMPARE(comoElModelo(), QString());
        // The same button toggles back. The first figures must return exactly, which shows that
        // shrinking did not overwrite the sizes used for growing.
        control<QPushButton>(w, "BarraTituloBarraBTN_Max")->click();
        QCoreApplication::processEvents();
        QCOMPARE(twips("ModuloPACBarraL_LSTfrm"), QRect(15, 4065, 4260, 6135));
        QCOMPARE(twips("BarraMenuBuscar_LSTfrm"), QRect(15, 810, 4260, 8580));
        QCOMPARE(comoElModelo(), QString());
    }

    void recorridoYPasoDeLaPaginaDelPaciente()
    {
        Modelo e;
        // The patient page's travel already has this value before any pass; 19995 is also 28200 -
        // 8205, the page and frame heights of the first row in cambioGrandeDeLaBarra_data.
        QCOMPARE(e.pac.recorrido, 19995.0);
        // A frame 8205 high: window height 1290 + 930 + 8205.
        e = pasada(20490, 1290 + 930 + 8205);
        QVERIFY(e.pac.barra.visible);
        // The large step is the visible share of the page: 8205 / 28200 is 29.1 %, rounded to 29.
        QCOMPARE(e.pac.barra.cambioGrande, 29);
        QCOMPARE(e.pac.barra.cambioPequeno, 7);
        QCOMPARE(e.r("ModuloPAC_FRMscroll"), QRectF(16200 - 300, 0, 300, 8205 - 15));
        // FormScroll mirrors the visible module.
        QCOMPARE(e.formScroll.cambioGrande, 29);
        QCOMPARE(e.formScroll.cambioPequeno, 7);
    }

    // 360 - v * travel / 100, the quotient to the nearest twip with halves to even.
    void topeDePagina_data()
    {
        // The bar's value runs from 0 to 100 and the page top from 360 upwards out of view. For 33
        // the quotient is 6598.35, which goes to 6598 and a top of -6238.
        QTest::addColumn<int>("valor");
        QTest::addColumn<double>("recorrido");
        QTest::addColumn<double>("tope");
        QTest::newRow("arriba") << 0 << 19995.0 << 360.0;
        QTest::newRow("abajo") << 100 << 19995.0 << 360.0 - 19995;
        QTest::newRow("sin mitad") << 33 << 19995.0 << 360.0 - 6598;
        QTest::newRow("documento 3000") << 50 << 3000.0 << -1140.0;
        // 50 * 3001 / 100 = 1500.5 goes to the even 1500, and 3003 gives 1501.5, which goes to
        // 1502. Ordinary rounding away from zero would put the first page one twip higher.
        QTest::newRow("mitad al par de abajo") << 50 << 3001.0 << -1140.0;
        QTest::newRow("mitad al par de arriba") << 50 << 3003.0 << -1142.0;
        // 30 * 19995 / 100 = 5998.5 and 70 * 19995 / 100 = 13996.5 are halves as well, and both go
        // down to the even number.
        QTest::newRow("formulario 30") << 30 << 19995.0 << 360.0 - 5998;
        QTest::newRow("formulario 70") << 70 << 19995.0 << 360.0 - 13996;
    }
    void topeDePagina()
    {
        QFETCH(int, valor);
        QFETCH(double, recorrido);
        QFETCH(double, tope);
        QCOMPARE(topePagina(valor, recorrido), tope);
    }

    // The visible share of the page in percent, halves to even.
    void cambioGrandeDeLaBarra_data()
    {
        QTest::addColumn<double>("altoMarco");
        QTest::addColumn<double>("altoPagina");
        QTest::addColumn<int>("cambio");
        QTest::newRow("formulario") << 8205.0 << 28200.0 << 29;
        // 12.5 goes to 12 and 13.5 to 14, so the pair tells halves to even from always rounding up
        // or always down.
        QTest::newRow("mitad al par de abajo") << 1250.0 << 10000.0 << 12;
        QTest::newRow("mitad al par de arriba") << 1350.0 << 10000.0 << 14;
        // A page of height 0 must give a full step of 100 instead of a division by zero.
        QTest::newRow("sin pagina") << 8205.0 << 0.0 << 100;
    }
    void cambioGrandeDeLaBarra()
    {
        QFETCH(double, altoMarco);
        QFETCH(double, altoPagina);
        QFETCH(int, cambio);
        QCOMPARE(cambioGrande(altoMarco, altoPagina), cambio);
    }

    // The document page's travel is a whole number of twips, halves to even.
    void recorridoDelDocumento_data()
    {
        QTest::addColumn<double>("altoPagina");
        QTest::addColumn<double>("recorrido");
        // The frame is 9300 high. Travel is page height + 710 - frame, so a page of 10300 gives
        // 1710; 10300.5 gives 1710.5, rounded to 1710, and 10301.5 gives 1711.5, rounded to 1712.
        const double marco = 11520 - 1290 - 930;
        QTest::newRow("entero") << marco + 1000 << 1710.0;
        QTest::newRow("mitad al par de abajo") << marco + 1000.5 << 1710.0;
        QTest::newRow("mitad al par de arriba") << marco + 1001.5 << 1712.0;
    }
    void recorridoDelDocumento()
    {
        QFETCH(double, altoPagina);
        QFETCH(double, recorrido);
        Modelo e;
        e.moduloVisible = 2;
        // The height is set before the pass, which derives both the need for a bar and the travel
        // from it.
        e["ModuloDOC_DocPAG"].setHeight(altoPagina);
        aplicar(e, 20490, 11520);
        QCOMPARE(e.doc.recorrido, recorrido);
    }

    void barraSoloSiLaPaginaEsMasAlta_data()
    {
        QTest::addColumn<double>("altoPagina");
        QTest::addColumn<bool>("barra");
        // The limit is strict and compares the bare page height with the frame: 9300 in 9300 shows
        // no bar, while 9301 does and gets a travel of 9301 + 710 - 9300 = 711.
        const double marco = 11520 - 1290 - 930;
        QTest::newRow("igual") << marco << false;
        QTest::newRow("un twip mas") << marco + 1 << true;
        QTest::newRow("corta") << 3855.0 << false;
    }
    void barraSoloSiLaPaginaEsMasAlta()
    {
        QFETCH(double, altoPagina);
        QFETCH(bool, barra);
        Modelo e;
        e.moduloVisible = 2;
        // An arbitrary mark: finding it again after the pass proves that the travel is not
        // recomputed when no bar is needed.
        e.doc.recorrido = 1234;
        e["ModuloDOC_DocPAG"].setHeight(altoPagina);
        aplicar(e, 20490, 11520);
        QCOMPARE(e.doc.barra.visible, barra);
        if (barra)
            QCOMPARE(e.doc.recorrido, altoPagina + 710 - (11520 - 1290 - 930));
        else
            QCOMPARE(e.doc.recorrido, 1234.0); // keeps its previous value
    }

    void paginaCentradaOALaIzquierda()
    {
        // Patient page 11355 wide with the bar shown: frame 16200 - 300 leaves room.
        Modelo e = pasada(20490, 11520);
        QVERIFY(e.pac.barra.visible);
        QCOMPARE(e.r("ModuloPAC_Form").left(), (16200.0 - 300) / 2 - 11355.0 / 2);
        // A narrow window: the page no longer fits left of the bar and goes to 0.
        e = pasada(11355 + 4290 + 200, 11520);
        QCOMPARE(e.r("ModuloPAC_Form").left(), 0.0);
        // ... and narrows to end at the bar instead of passing under it; a
        // wider window gives it its designed width back.
        QCOMPARE(e.r("ModuloPAC_Form").right(), 11355.0 + 200 - 300);
        // Without a bar the whole frame width counts.
        QCOMPARE(e.r("ModuloDOC_DocPAG").left(), (11355 + 200) / 2.0 - 11355.0 / 2);
        // Reuses the narrowed state on purpose, as a fresh model would not show whether the
        // designed width survives.
        aplicar(e, 20490, 11520);
        QCOMPARE(e.r("ModuloPAC_Form").width(), 11355.0);
    }

    // A pass at a new size sends both pages back to value 0 and top 360. The patient pane is reset
    // too although module 2 is showing, because only the documents pane is told whether it is
    // visible.
    void redimensionarVuelveArriba()
    {
        Modelo e;
        e.moduloVisible = 2;
        e["ModuloDOC_DocPAG"].setHeight(40000);
        aplicar(e, 20490, 11520);
        QVERIFY(e.doc.barra.visible);
        e.doc.barra.valor = 80;
        // Moves the page to match the bar, as scrolling would: travel is 40000 + 710 - 9300 =
        // 31410, so the top is 360 - 25128 = -24768.
        e["ModuloDOC_DocPAG"].moveTop(topePagina(80, e.doc.recorrido));
        e.pac.barra.valor = 50;
        aplicar(e, 19200, 9000);
        QCOMPARE(e.doc.barra.valor, 0);
        QCOMPARE(e.r("ModuloDOC_DocPAG").top(), 360.0);
        QCOMPARE(e.pac.barra.valor, 0);
        QCOMPARE(e.r("ModuloPAC_Form").top(), 360.0);
    }

    void paginaOcultaConservaSuPosicion()
    {
        Modelo e;
        e.moduloVisible = 1;
        e["ModuloDOC_DocPAG"].setHeight(40000);
        aplicar(e, 20490, 11520);
        e.doc.barra.valor = 80;
        // The top is deliberately different from the resting 360, so a pass that repositioned the
        // hidden page to the top would be noticed.
        e["ModuloDOC_DocPAG"].moveTop(-5000);
        aplicar(e, 20490, 11520);
        QCOMPARE(e.doc.barra.valor, 80);
        QCOMPARE(e.r("ModuloDOC_DocPAG").top(), -5000.0);
    }

    void ventanaRestauradaCentrada()
    {
        // Centre minus half of 19200 x 9000: the window lands at 645, 1260. At 15 twips per pixel
        // its size is 1280 x 600.
        const QRectF r = ventanaRestaurada(QRectF(0, 0, 20490, 11520));
        QCOMPARE(r, QRectF(20490 / 2.0 - 9600, 11520 / 2.0 - 4500, 19200, 9000));
        QCOMPARE(ui::Twips::aPixeles(r).size(), QSize(1280, 600));
    }

    // --- Drop-downs ---------------------------------------------------------------

    void unDesplegableALaVez()
    {
        mainwindow::ControlDesplegables d;
        QHash<int, bool> visible;
        // Registers a closing action for each code. The code is captured by value because the loop
        // variable is gone when the action runs, while the visibility table is captured by
        // reference and must outlive the controller's use of it.
        for (int c = 1; c <= 7; ++c)
            d.alCerrar(c, [&visible, c] { visible[c] = false; });
        // Passes a reader and a writer of the visibility along with the code. The result of
        // alternar is true if the drop-down ended up open and false if the call closed it.
        auto abrir = [&](int c, bool cerrarOtros = true) {
            return d.alternar(
                c, [&visible, c] { return visible.value(c); },
                [&visible, c](bool v) { visible[c] = v; }, cerrarOtros);
        };
        QVERIFY(abrir(mainwindow::ControlDesplegables::BuscarPaciente));
        QCOMPARE(d.codigo(), 3);
        QVERIFY(abrir(mainwindow::ControlDesplegables::MenuPrincipal));
        QCOMPARE(d.codigo(), 1);
        QVERIFY(!visible.value(3));
        // A second click on the same opener closes it.
        QVERIFY(!abrir(mainwindow::ControlDesplegables::MenuPrincipal));
        QCOMPARE(d.codigo(), 0);
        QVERIFY(!visible.value(1));
        // The side bar's add-document button leaves the search visible.
        QVERIFY(abrir(mainwindow::ControlDesplegables::BuscarPaciente));
        // With false as the last argument the open search is left alone, yet the current code
        // moves from 3 to 4. Two drop-downs are then visible but only the latest is tracked.
        QVERIFY(abrir(mainwindow::ControlDesplegables::PlantillasBarra, false));
        QCOMPARE(d.codigo(), 4);
        QVERIFY(visible.value(3));
        QVERIFY(visible.value(4));
        d.cerrar();
        QCOMPARE(d.codigo(), 0);
        QVERIFY(!visible.value(4));
        QVERIFY(visible.value(3)); // until its own button hides it
        // The code is 0 here, but the search is still visible, so the toggle has to hide it. This
        // shows that the decision rests on the visibility read, not on the stored code.
        QVERIFY(!abrir(mainwindow::ControlDesplegables::BuscarPaciente));
        QVERIFY(!visible.value(3));
    }

    // --- Shortcut keys ------------------------------------------------------------

    void atajos_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        // Lists the controls that count as enabled for the row. Enumerations and modifiers travel
        // as int, which needs no metatype registration.
        QTest::addColumn<QStringList>("habilitados");
        QTest::addColumn<bool>("desplegable");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("codigo");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        const QStringList todos = {"FormMenuBTN_Usuarios", "FormMenuBTN_Contraseña",
                                   "FormMenuBTN_Opciones", "FormMenuBTN_DocumentosRecuperar",
                                   "FormMenuBTN_Informes", "BarraMenuBuscarBTN",
                                   "BarraMenuBuscar_TXT",  "BarraTituloBTN_Menu"};
        // The function keys and Alt+F4 are tried with an empty list, so they must work whatever is
        // enabled. F1 and F2 also accept an extra modifier, whereas Alt+F4 stops matching once
        // Ctrl is added.
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << QStringList() << false
                            << int(AccionAtajo::Ventana) << 1;
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << shift << QStringList() << false
                                  << int(AccionAtajo::Ventana) << 1;
        QTest::newRow("F2") << int(Qt::Key_F2) << ctrl << QStringList() << false
                            << int(AccionAtajo::Ventana) << 2;
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << todos << false << int(AccionAtajo::Nada)
                            << 0;
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << alt << QStringList() << false
                                << int(AccionAtajo::Terminar) << 0;
        QTest::newRow("Ctrl+Alt+F4") << int(Qt::Key_F4) << (ctrl | alt) << QStringList() << false
                                     << int(AccionAtajo::Ninguna) << 0;
        QTest::newRow("Esc abierto") << int(Qt::Key_Escape) << 0 << QStringList() << true
                                     << int(AccionAtajo::CerrarDesplegable) << 0;
        QTest::newRow("Esc cerrado")
            << int(Qt::Key_Escape) << 0 << QStringList() << false << int(AccionAtajo::Ninguna) << 0;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << todos << false
                                << int(AccionAtajo::Ventana) << 9;
        QTest::newRow("Ctrl+U deshabilitado")
            << int(Qt::Key_U) << ctrl << QStringList() << false << int(AccionAtajo::Ninguna) << 0;
        QTest::newRow("Ctrl+Shift+U")
            << int(Qt::Key_U) << (ctrl | shift) << todos << false << int(AccionAtajo::Ninguna) << 0;
        QTest::newRow("Alt+U") << int(Qt::Key_U) << alt << todos << false
                               << int(AccionAtajo::Ninguna) << 0;
        QTest::newRow("U") << int(Qt::Key_U) << 0 << todos << false << int(AccionAtajo::Ninguna)
                           << 0;
        // Either of two controls is enough for Ctrl+O. Each row enables just one of them, so
        // dropping one of the alternatives makes a row fail.
        QTest::newRow("Ctrl+O solo opciones")
            << int(Qt::Key_O) << ctrl << QStringList{"FormMenuBTN_Opciones"} << false
            << int(AccionAtajo::Ventana) << 8;
        QTest::newRow("Ctrl+O solo preferencias")
            << int(Qt::Key_O) << ctrl << QStringList{"FormMenuBTN_Preferencias"} << false
            << int(AccionAtajo::Ventana) << 8;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << todos << false
                                << int(AccionAtajo::Ventana) << 4;
        QTest::newRow("Ctrl+H") << int(Qt::Key_H) << ctrl << todos << false
                                << int(AccionAtajo::Pendientes) << 14;
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << ctrl << todos << false
                                << int(AccionAtajo::Nada) << 0;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << todos << false
                                << int(AccionAtajo::MenuPrincipal) << 0;
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << ctrl << todos << false
                                << int(AccionAtajo::Buscar) << 0;
        // Ctrl+B needs the search text box as well as its button; with the button alone it does
        // nothing.
        QTest::newRow("Ctrl+B caja deshabilitada")
            << int(Qt::Key_B) << ctrl << QStringList{"BarraMenuBuscarBTN"} << false
            << int(AccionAtajo::Ninguna) << 0;
    }
    void atajos()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QStringList, habilitados);
        QFETCH(bool, desplegable);
        QFETCH(int, tipo);
        QFETCH(int, codigo);
        // The enabled state is asked through a callback, which lets the table stand in for real
        // buttons, so no window is needed.
        const AccionAtajo a = atajoAPP(
            tecla, Qt::KeyboardModifiers(modificadores),
            [&](const QString &n) { return habilitados.contains(n); }, desplegable);
        QCOMPARE(int(a.tipo), tipo);
        QCOMPARE(a.codigo, codigo);
    }

    // --- Refresh codes ------------------------------------------------------------

    void refresco_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("recarga");
        QTest::newRow("0") << 0 << int(Recarga::Nada);
        QTest::newRow("10") << 10 << int(Recarga::Documentos);
        QTest::newRow("40") << 40 << int(Recarga::Pendientes);
        // These codes request no reload. 7 belongs here because it is also the value left behind
        // once a request has been served.
        for (int c : {5, 6, 7, 8, 9, 11, 15})
            QTest::newRow(qPrintable(QString::number(c))) << c << int(Recarga::Nada);
    }
    void refresco()
    {
        QFETCH(int, codigo);
        QFETCH(int, recarga);
        data::Sesion s;
        s.ZUVGLvPacienteNoHistoria = "HC-7";
        // The request is stored in the session and then served from it. Serving changes the stored
        // code to 7, so the second call finds nothing left to do.
        s.pedirRefresco(codigo);
        QCOMPARE(int(servirRefresco(s)), recarga);
        QCOMPARE(s.refrescoPendiente(), 7);
        // A second activation reloads nothing.
        QCOMPARE(int(servirRefresco(s)), int(Recarga::Nada));
    }
};

// Supplies main() with an application object and runs the class. The moc output is included below
// because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TstDiseno)
#include "tst_diseno.moc"
