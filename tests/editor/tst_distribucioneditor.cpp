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

    void lugarDeLaPagina_data()
    {
        QTest::addColumn<int>("anchoMarco");
        QTest::addColumn<int>("altoPagina");
        QTest::addColumn<int>("anchoPagina");
        QTest::addColumn<int>("izquierda");
        QTest::newRow("tan ancha como el espacio") << 12000 << 100 << 12000 << 90;
        QTest::newRow("más ancha") << 12000 << 100 << 15000 << 90;
        QTest::newRow("más angosta, centrada") << 12000 << 100 << 10000 << 1000;
        // The scroll bar takes 300 twips of the free width.
        QTest::newRow("con barra, tan ancha") << 12000 << 20000 << 11700 << 90;
        QTest::newRow("con barra, centrada") << 12000 << 20000 << 11000 << 350;
    }
    void lugarDeLaPagina()
    {
        QFETCH(int, anchoMarco);
        QFETCH(int, altoPagina);
        QFETCH(int, anchoPagina);
        QFETCH(int, izquierda);
        MedidasEditor m = conMarco(anchoMarco, 9000);
        m.altoPagina = altoPagina;
        m.anchoPagina = anchoPagina;
        m.anchoFormulario = anchoPagina;
        const DistribucionEditor d = DistribucionEditor::calcular(m);
        QCOMPARE(d.izquierdaPagina, izquierda);
        QCOMPARE(d.izquierdaFormulario, izquierda);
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
        QCOMPARE(d.izquierdaPagina, (57600 - 3915 - 4290) / 2 - 5000);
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
