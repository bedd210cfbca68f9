/*
 * Builds a design page from the field records held by a test host, and checks both directions
 * between them. Records are numbered and loaded into the host's grid, and
 * proModulo_Documento_LoadLST then turns the active ones into controls named by their index.
 * Clicks, moves and edits on the page come back as a selection, grid cells and change flags on the
 * host. The records have to be loaded before the page is built, and a later grid change made
 * directly shows only after a rebuild. The session date is the one piece of global state, set
 * again before each test.
 */
#include "data/Sesion.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaPrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace structures;

namespace
{

using Anfitrion = AnfitrionPrueba;

// There are 1440 twips to an inch, so 1440 / 2.54 = 566.92914 to a centimetre. Each measure is
// rounded on its own before any sum: tw(1) is 567 and tw(0.5f) is 283.
int tw(float cm)
{
    return qRound(double(cm) * 566.92914);
}

} // namespace

class TstPaginaDiseno : public QObject
{
    Q_OBJECT

    void cargar(Anfitrion &a, QVector<CampoRegistro> filas)
    {
        // Numbers the records from 1 in list order, so in these tests a control's index is also
        // its grid row. The list is taken by value to allow this.
        for (int i = 0; i < filas.size(); ++i)
            filas[i].objINDX = i + 1;
        a.campos.cargar(filas);
    }

private Q_SLOTS:
    // 5 March 2024 was a Tuesday, which fechaSola relies on for "Martes 05/MAR/2024".
    void init() { data::sesion().ZUVGLvSesionFecha = QDate(2024, 3, 5); }

    void fechaSola()
    {
        Anfitrion a;
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.subDocumentoOBJ_LoadFecha();
        // The date stamp holds index 0 and exists even with no fields, so the fields' own indices
        // start at 1.
        QCOMPARE(p.indices(), QList<int>{0});
        const ControlCampo f = p.campo(0);
        QCOMPARE(f.tituloTexto, QString("Fecha"));
        QCOMPARE(f.tituloTag, QString("Fecha¶ETFCH¶SR"));
        QVERIFY(f.valorTexto.startsWith("Martes 05/MAR/2024, "));
        // 567 and 283 twips are 1 cm and 0.5 cm, rounded.
        QCOMPARE(f.titulo.topLeft(), QPoint(567, 283));
    }

    void camposActivosEnSuFila()
    {
        Anfitrion a;
        cargar(a, {campoPrueba("cpoMotivo", "TXTCT", 1, 2, 5.5f, 0.5f, true, true, "dolor"),
                   campoPrueba("cpoOculto", "TXTAM", 1, 3, 5, 1, false),
                   campoPrueba("cpoTitulo", "TTULO", 2.5f, 4, 10, 0.4f),
                   campoPrueba("cpoPeso", "NUMER", 1, 6, 3, 0.5f, true, false, "70"),
                   campoPrueba("cpoFuma", "OSINO", 1, 7, 1, 0.5f, true, false, "si"),
                   campoPrueba("cpoLista", "LSTDO", 1, 8, 4, 0.5f, true, false, "B", "A;B;C")});
        a.campos.fijarCelda(4, ColCampos::Formato, "#,##0` kg`");
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST(0);
        // Field 2 is inactive and gets no control, but the later ones keep their numbers. Closing
        // the gap would break the match between control and grid row.
        QCOMPARE(p.indices(), (QList<int>{0, 1, 3, 4, 5, 6}));
        QVERIFY(!p.tieneCampo(2));
        QCOMPARE(a.ajustes, 1);

        const ControlCampo motivo = p.campo(1);
        QCOMPARE(motivo.tituloTexto, QString("Título cpoMotivo"));
        QCOMPARE(motivo.tituloTag, QString("cpoMotivo¶TXTCT¶SR"));
        QCOMPARE(motivo.valorTexto, QString("dolor"));
        // The title covers its caption and the box below: it is 315 twips taller than the box,
        // which starts 315 lower, so both end at the same height.
        QCOMPARE(motivo.titulo, QRect(tw(1), tw(2), tw(5.5f), tw(0.5f) + 315));
        QCOMPARE(motivo.marco, QRect(tw(1), tw(2) + 315, tw(5.5f), tw(0.5f)));
        QVERIFY(p.findChild<QLineEdit *>("DocumentoOBJ_TXT(1)"));

        const ControlCampo titulo = p.campo(3);
        QCOMPARE(titulo.tituloTag, QString("cpoTitulo¶TTULO¶NR"));
        QVERIFY(titulo.marco.isEmpty());
        QVERIFY(!p.findChild<QWidget *>("DocumentoOBJ_MCO(3)"));

        const ControlCampo peso = p.campo(4);
        QCOMPARE(peso.valorTag, QString("70"));
        // The backquotes of the stored format come out as apostrophes. The value's own tag keeps
        // the plain "70", without the format.
        QCOMPARE(peso.marcoTag, QString("#,##0' kg'"));
        QCOMPARE(p.campo(5).valorTag, QString("SI"));
        QCOMPARE(p.campo(6).valorTexto, QString("B"));
        QCOMPARE(p.campo(6).listaTag, QString("A;B;C"));

        // The page ends 600 twips below the lowest control placed: the list's
        // box, H - 180 high at T + 435.
        QCOMPARE(p.altoTwips(), qRound(8 * 566.92914 + 435 + 0.5 * 566.92914 - 180 + 600));

        // A rebuild leaves no control of the old page behind.
        a.campos.fijarCelda(1, ColCampos::Activo, false);
        p.proModulo_Documento_LoadLST(0);
        QVERIFY(!p.findChild<QLineEdit *>("DocumentoOBJ_TXT(1)"));
        // findChildren also sees widgets still waiting for deleteLater, and no event loop runs in
        // between, so the old label must be gone as soon as the rebuild returns.
        QCOMPARE(p.findChildren<QLabel *>("DocumentoOBJ_TTL(4)").size(), 1);
    }

    void clicEnTituloSelecciona()
    {
        Anfitrion a;
        // The first field is inactive, so the click lands on index 2 and would expose a selection
        // that counted only visible fields.
        cargar(a, {campoPrueba("cpoA", "TTSEP", 1, 1, 5, 0.5f, false),
                   campoPrueba("cpoB", "FECHA", 1, 3, 5, 0.5f)});
        a.configuracion = true;
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST(0);
        auto *titulo = p.findChild<QLabel *>("DocumentoOBJ_TTL(2)");
        QVERIFY(titulo);
        QTest::mouseClick(titulo, Qt::LeftButton);
        QVERIFY(p.seleccion().ZUVADMvSeleccion);
        QCOMPARE(p.seleccion().ZUVADMvSeleccionIndice, 2);
        QCOMPARE(p.seleccion().ZUVADMvSeleccionObjeto, QString("FECHA"));
        QCOMPARE(p.seleccion().ZUVADMvSeleccionFila, 2);
        QCOMPARE(a.filaLista, 2);
        // The order matters here: the panel is loaded before it is shown for field 2.
        QCOMPARE(a.panel, (QStringList{"Cargar", "Mostrar 2"}));

        a.panel.clear();
        p.proDocumentoSEL_Quitar(false);
        QVERIFY(!p.seleccion().ZUVADMvSeleccion);
        QCOMPARE(p.seleccion().ZUVADMvSeleccionIndice, 0);
        QCOMPARE(a.filaLista, 0);
        QCOMPARE(a.panel, (QStringList{"Limpiar", "Deshabilitar"}));

        // The date stamp is never selected.
        QTest::mouseClick(p.findChild<QLabel *>("DocumentoOBJ_TTL(0)"), Qt::LeftButton);
        QVERIFY(!p.seleccion().ZUVADMvSeleccion);
    }

    // Each row changes one measure of a field at 1, 3 sized 5 by 1 cm to 2.5. The 315 twips of
    // caption stay fixed, so "alto" gives a title tw(2.5f) + 315 = 1732 high.
    void moverEscribeLaRejilla_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QRect>("titulo");
        QTest::newRow("izquierda")
            << "MoverL" << int(ColCampos::MLateral) << QRect(tw(2.5f), tw(3), tw(5), tw(1) + 315);
        QTest::newRow("arriba") << "MoverT" << int(ColCampos::MSuperior)
                                << QRect(tw(1), tw(2.5f), tw(5), tw(1) + 315);
        QTest::newRow("ancho") << "MoverW" << int(ColCampos::TAncho)
                               << QRect(tw(1), tw(3), tw(2.5f), tw(1) + 315);
        QTest::newRow("alto") << "MoverH" << int(ColCampos::TAlto)
                              << QRect(tw(1), tw(3), tw(5), tw(2.5f) + 315);
    }

    void moverEscribeLaRejilla()
    {
        QFETCH(QString, accion);
        QFETCH(int, columna);
        QFETCH(QRect, titulo);
        Anfitrion a;
        cargar(a, {campoPrueba("cpoB", "TXTCT", 1, 3, 5, 1)});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST(0);
        // proDocumentoSEL_Mover takes no index and acts on the selected field, so the selection
        // has to come first.
        p.proDocumentoSEL_Seleccionar(1, false);
        p.proDocumentoSEL_Mover(accion, 2.5f);
        // The new measure must reach the grid as well as the control, or the next rebuild would
        // put the field back where it was.
        QCOMPARE(a.campos.celda(1, columna).toFloat(), 2.5f);
        QCOMPARE(p.campo(1).titulo, titulo);
        QCOMPARE(p.campo(1).marco.bottom() + 1, titulo.bottom() + 1);
        QVERIFY(a.cambios);
    }

    void cambioDeValor()
    {
        Anfitrion a;
        cargar(a, {campoPrueba("cpoN", "NUMIN", 1, 1, 3, 0.5f, true, false, "4")});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST(0);
        QSignalSpy cambios(&p, &PaginaDiseno::valorCambiado);
        auto *numero = p.findChild<QLineEdit *>("DocumentoOBJ_NUM(1)");
        // Without a template open a change of value counts for nothing.
        numero->setText("9");
        QCOMPARE(p.campo(1).valorTag, QString("9"));
        QVERIFY(!a.plantillaCambios);
        QCOMPARE(cambios.count(), 0);
        a.plantillaModo = 1;
        // The text has to differ from the "9" set before, since a QLineEdit signals no change when
        // given the text it already has.
        numero->setText("8");
        QVERIFY(a.plantillaCambios);
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.first().first().toInt(), 1);

        p.proModulo_Documento_Limpiar();
        // Clearing sets a number field to "0", not back to its default of "4".
        QCOMPARE(p.campo(1).valorTag, QString("0"));
        QCOMPARE(p.campo(1).valorTexto, QString("0"));
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TstPaginaDiseno)
#include "tst_paginadiseno.moc"
