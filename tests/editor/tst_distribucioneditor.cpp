#include "documents/ReglasEventos.h"
#include "editor/DistribucionEditor.h"

#include <QTest>

using editor::DistribucionEditor;
using editor::MedidasEditor;

// The editor window's layout in twips, without a window: the page frame
// between the patient panel and the content column, the page scroll bar and
// the page's place.
class TstDistribucionEditor : public QObject
{
    Q_OBJECT

    // A window whose page frame is `alto` twips high and `ancho` wide, with
    // the patient panel shown.
    static MedidasEditor conMarco(int ancho, int alto)
    {
        MedidasEditor m;
        m.ancho =
            DistribucionEditor::kAnchoPanelPaciente + ancho + DistribucionEditor::kAnchoContenido;
        m.alto = DistribucionEditor::kArribaBotones + DistribucionEditor::kAltoBotones + alto;
        m.proceso = 1;
        m.tipo = 1;
        return m;
    }

private Q_SLOTS:
    void barraDeDesplazamiento_data()
    {
        QTest::addColumn<int>("marco");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("grande");
        QTest::addColumn<int>("pequeno");
        QTest::addColumn<int>("recorrido");
        QTest::addColumn<int>("arribaAlFinal"); // the page's Top at value 100
        QTest::newRow("igual al marco") << 6000 << 6000 << false << 0 << 0 << 0 << 0;
        QTest::newRow("un twip más") << 6000 << 6001 << true << 99 << 24 << 711 << -351;
        QTest::newRow("8000 en 6000") << 6000 << 8000 << true << 75 << 18 << 2710 << -2350;
        QTest::newRow("vacía") << 6000 << 0 << false << 0 << 0 << 0 << 0;
    }
    void barraDeDesplazamiento()
    {
        QFETCH(int, marco);
        QFETCH(int, pagina);
        QFETCH(bool, visible);
        QFETCH(int, grande);
        QFETCH(int, pequeno);
        QFETCH(int, recorrido);
        QFETCH(int, arribaAlFinal);
        MedidasEditor m = conMarco(12000, marco);
        m.altoPagina = pagina;
        const DistribucionEditor d = DistribucionEditor::calcular(m);
        QCOMPARE(d.documentoFRM.height(), marco);
        QCOMPARE(d.scrollVisible, visible);
        QCOMPARE(d.largeChange, grande);
        QCOMPARE(d.smallChange, pequeno);
        if (visible) {
            QCOMPARE(d.recorrido, recorrido);
            QCOMPARE(d.scroll, QRect(12000 - 300, 0, 300, marco - 15));
            QCOMPARE(documents::arribaPagina(100, d.recorrido), arribaAlFinal);
            QCOMPARE(documents::arribaPagina(0, d.recorrido), 360);
        }
    }

    // Only a document or a prescription sheet scrolls; an image never does.
    void unaImagenNoSeDesplaza()
    {
        MedidasEditor m = conMarco(12000, 6000);
        m.altoPagina = 8000;
        m.tipo = 3;
        QVERIFY(!DistribucionEditor::calcular(m).scrollVisible);
        m.tipo = 2;
        QVERIFY(DistribucionEditor::calcular(m).scrollVisible);
    }

    // An item as wide as its room or wider starts 90 twips in, and the bar
    // across brings its right edge to 90 twips short of the frame's right or
    // the vertical bar; a narrower one is centred. Each bar takes its room
    // from the other's.
    void lugarDeLaPagina_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("altoPagina");
        QTest::addColumn<int>("anchoPagina");
        QTest::addColumn<int>("izquierda");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("recorridoH"); // 0: no bar across
        QTest::newRow("tan ancha como el espacio") << 1 << 100 << 12000 << 90 << false << 180;
        QTest::newRow("más ancha") << 1 << 100 << 15000 << 90 << false << 3180;
        QTest::newRow("más angosta, centrada") << 1 << 100 << 10000 << 1000 << false << 0;
        // The scroll bar takes 300 twips of the free width.
        QTest::newRow("con barra, tan ancha") << 1 << 20000 << 11700 << 90 << true << 180;
        QTest::newRow("con barra, centrada") << 1 << 20000 << 11000 << 350 << true << 0;
        QTest::newRow("con barra, más ancha") << 1 << 20000 << 11800 << 90 << true << 280;
        // The bar across takes 300 twips of the height: a page that fitted
        // now needs the vertical bar, which narrows its room in turn.
        QTest::newRow("alta por la barra de abajo") << 1 << 8800 << 12100 << 90 << true << 580;
        QTest::newRow("alta sin la barra de abajo") << 1 << 8800 << 11000 << 500 << false << 0;
        // A prescription sheet the same way.
        QTest::newRow("hoja horizontal") << 2 << 7654 << 12189 << 90 << false << 369;
        // A picture is fitted to the frame: no bar.
        QTest::newRow("imagen") << 3 << 20000 << 15000 << 6000 << false << 0;
    }
    void lugarDeLaPagina()
    {
        QFETCH(int, tipo);
        QFETCH(int, altoPagina);
        QFETCH(int, anchoPagina);
        QFETCH(int, izquierda);
        QFETCH(bool, vertical);
        QFETCH(int, recorridoH);
        MedidasEditor m = conMarco(12000, 9000);
        m.tipo = tipo;
        m.altoPagina = altoPagina;
        m.anchoPagina = anchoPagina;
        const DistribucionEditor d = DistribucionEditor::calcular(m);
        QCOMPARE(d.izquierdaItem, izquierda);
        QCOMPARE(d.scrollVisible, vertical);
        QCOMPARE(d.scrollHVisible, recorridoH > 0);
        const int derecha = vertical ? 12000 - 300 : 12000;
        const int abajo = recorridoH > 0 ? 9000 - 300 : 9000;
        QCOMPARE(d.altoUtil, abajo);
        if (vertical)
            QCOMPARE(d.scroll, QRect(derecha, 0, 300, abajo - 15));
        if (recorridoH > 0) {
            QCOMPARE(d.recorridoH, recorridoH);
            QCOMPARE(d.scrollH, QRect(0, abajo, derecha, 300));
            // At the bar's end the item's right edge is 90 twips short of the room's.
            QCOMPARE(izquierda - d.recorridoH + anchoPagina, derecha - 90);
            // ... and the vertical travel brings its foot above the bar across.
            if (vertical)
                QCOMPARE(d.recorrido, altoPagina + 710 - abajo);
        }
    }

    void panelDelPaciente_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("izquierda");
        QTest::addColumn<int>("ancho");
        QTest::newRow("visible") << true << 3915 << 12000;
        QTest::newRow("oculto") << false << 0 << 15915;
    }
    void panelDelPaciente()
    {
        QFETCH(bool, visible);
        QFETCH(int, izquierda);
        QFETCH(int, ancho);
        MedidasEditor m = conMarco(12000, 9000);
        m.panelPacienteVisible = visible;
        const DistribucionEditor d = DistribucionEditor::calcular(m);
        QCOMPARE(d.documentoFRM, QRect(izquierda, 1530, ancho, 9000));
    }

    void barraDeHerramientas()
    {
        MedidasEditor m = conMarco(12000, 9000);
        m.ancho = 19200;
        const int w2 = 19200 - 4290;
        DistribucionEditor d = DistribucionEditor::calcular(m);
        QCOMPARE(d.botones, QRect(0, 600, w2, 930));
        QCOMPARE(d.anchoTituloDatos, w2 / 3);
        QCOMPARE(d.anchoTituloTexto, w2 / 3 - 240);
        QCOMPARE(d.botonAgregar, 210 + w2 / 3 + 90);
        QCOMPARE(d.botonQuitar, d.botonAgregar + 1560 + 90);
        QCOMPARE(d.botonGuardar, w2 - 2640);
        QCOMPARE(d.botonOpciones, d.botonGuardar - 1650);
        // The read-only view: the print button and its arrow over its right end.
        m.proceso = 2;
        d = DistribucionEditor::calcular(m);
        QCOMPARE(d.botonImprimir, w2 - 2740);
        QCOMPARE(d.botonImprimirOpciones, d.botonImprimir + 2340 - 600);
    }

    void columnasYBarraDeTitulo()
    {
        MedidasEditor m = conMarco(12000, 9000);
        m.fotoPaciente = true;
        const DistribucionEditor d = DistribucionEditor::calcular(m);
        QCOMPARE(d.barraTitulo, QRect(0, 0, m.ancho, 600));
        QCOMPARE(d.izquierdaBotonesTitulo, m.ancho - 2535);
        QCOMPARE(d.panelContenido, QRect(m.ancho - 4290, 600, 4290, m.alto - 600));
        QCOMPARE(d.altoPanelImagenes, m.alto - 600 - (3210 + 1860 + 2460));
        QCOMPARE(d.altoImagenesLista, d.altoPanelImagenes - 660);
        QCOMPARE(d.panelPaciente, QRect(0, 1530, 3915, 9000));
        QCOMPARE(d.altoSeccion3, 9000 - 540 - 1200);
        QCOMPARE(d.formScroll, QPoint(m.ancho, m.alto));
        m.fotoPaciente = false;
        QCOMPARE(DistribucionEditor::calcular(m).altoSeccion3, 9000 - 540);
    }

    // Desktops wider than 2184 pixels are wider than 32767 twips.
    void ventanaMuyAncha()
    {
        MedidasEditor m = conMarco(57600 - 3915 - 4290, 9000);
        QCOMPARE(m.ancho, 57600);
        m.anchoPagina = 10000;
        const DistribucionEditor d = DistribucionEditor::calcular(m);
        QCOMPARE(d.barraTitulo.width(), 57600);
        QCOMPARE(d.panelContenido.left(), 57600 - 4290);
        QCOMPARE(d.documentoFRM.width(), 57600 - 3915 - 4290);
        QCOMPARE(d.izquierdaItem, qRound((57600 - 3915 - 4290) / 2.0 - 5000));
        QCOMPARE(d.botonGuardar, 57600 - 4290 - 2640);
    }

    // A window smaller than its toolbar and columns gets no negative size.
    void ventanaDiminuta()
    {
        MedidasEditor m;
        m.ancho = 3000;
        m.alto = 1000;
        m.proceso = 1;
        m.tipo = 1;
        m.altoPagina = 5000;
        const DistribucionEditor d = DistribucionEditor::calcular(m);
        for (const QRect &r : {d.barraTitulo, d.panelContenido, d.botones, d.panelPaciente,
                               d.documentoFRM, d.scroll}) {
            QVERIFY(r.width() >= 0);
            QVERIFY(r.height() >= 0);
        }
        QVERIFY(d.altoPanelImagenes >= 0);
        QVERIFY(d.altoImagenesLista >= 0);
        QVERIFY(d.altoSeccion3 >= 0);
        QVERIFY(d.anchoTituloTexto >= 0);
    }

    // Five rows show whole; from six on the list keeps 2190 twips and scrolls.
    void altoDeLista_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("alto");
        QTest::newRow("una") << 1 << 360;
        QTest::newRow("cuatro") << 4 << 1440;
        QTest::newRow("cinco") << 5 << 1800;
        QTest::newRow("seis") << 6 << 2190;
        QTest::newRow("catorce") << 14 << 2190;
    }
    void altoDeLista()
    {
        QFETCH(int, filas);
        QFETCH(int, alto);
        QCOMPARE(editor::altoListaDesplegable(filas), alto);
    }

    // Pop-ups open under their button: by its right edge or by its left edge.
    void lugarDeMenus()
    {
        const QRect botones(0, 600, 12000, 930);
        const QRect boton(7000, 150, 1560, 600);
        QCOMPARE(editor::lugarMenuDerecha(botones, boton, 3360), QPoint(7000 + 1560 - 3360, 1350));
        QCOMPARE(editor::lugarMenuIzquierda(botones, boton), QPoint(7000, 1350));
    }
};

QTEST_APPLESS_MAIN(TstDistribucionEditor)
#include "tst_distribucioneditor.moc"
