/*
 * Checks which print calls a set of options and contents turns into, without printing anything.
 * Each test fills an OpcionesImpresion and a ContenidoImpresion, has AccionImprimir work out its
 * steps, runs them against a recording destination and compares what was recorded. The steps come
 * from pasos() for the print action or pasosActual() for the toolbar's button, and ejecutar()
 * plays either list. Rows and selected images count from 1, with 0 for nothing selected. Options,
 * contents and destination are built anew in each test, so nothing carries over.
 */
#include "editor/AccionImprimir.h"

#include <QTest>

using editor::AccionImprimir;
using editor::ContenidoImpresion;
using editor::OpcionesImpresion;

namespace
{

// Writes down each call as "doc <pantalla><escoger> <fila> <titulo>",
// "presc <pantalla><escoger> <fila>", "img <pantalla><escoger> <unica> <indice>
// <porHoja>" or "pausa".
class DestinoGrabado : public editor::DestinoImpresion
{
public:
    void documento(bool pantalla, bool escoger, int fila, const QString &titulo) override
    {
        // The bools come out as 1 or 0, so "doc 10 2 Anexo" means pantalla on, escoger off, row 2.
        // The title is filled in last because arg() would take a "%1" inside text already inserted
        // for a place marker.
        llamadas << QString("doc %1%2 %3 %4").arg(pantalla).arg(escoger).arg(fila).arg(titulo);
    }
    void prescripcion(bool pantalla, bool escoger, int fila) override
    {
        llamadas << QString("presc %1%2 %3").arg(pantalla).arg(escoger).arg(fila);
    }
    void imagenes(bool pantalla, bool escoger, bool unica, int indice, int porHoja) override
    {
        llamadas << QString("img %1%2 %3 %4 %5")
                        .arg(pantalla)
                        .arg(escoger)
                        .arg(unica)
                        .arg(indice)
                        .arg(porHoja);
    }
    void pausa() override { llamadas << "pausa"; }
    // Stored apart from llamadas so that the expected lists need not mention it; vistasQueEsperan
    // is the test that reads it.
    void esperarEnVistas(bool e) override { esperar = e; }

    QStringList llamadas;
    bool esperar = false;
};

// Two documents (row 2 selected), one prescription and three images (image 2
// selected); the kind on the page is `tipo`.
ContenidoImpresion entrada(int tipo)
{
    ContenidoImpresion c;
    c.tipo = tipo;
    c.documentos = {"Evolución", "Anexo"};
    // Only the selection that matches `tipo` is set, and a tipo of 0 leaves all three at 0. The
    // counts stay the same for each kind, so a step of the wrong kind would show up in the
    // recorded calls.
    c.documento = tipo == 1 ? 2 : 0;
    c.prescripciones = 1;
    c.prescripcion = tipo == 2 ? 1 : 0;
    c.imagen = tipo == 3 ? 2 : 0;
    c.imagenesCant = 3;
    return c;
}

// Runs the print action in its two stages, pasos() to work out the list and ejecutar() to play it,
// and returns the calls in the order they arrived.
QStringList imprimir(const OpcionesImpresion &o, const ContenidoImpresion &c)
{
    DestinoGrabado d;
    const AccionImprimir a(o, c);
    a.ejecutar(a.pasos(), d);
    return d.llamadas;
}

} // namespace

// The order of the print action's calls, worked out without a window.
class TstAccionImprimir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void todoElContenido_data()
    {
        QTest::addColumn<bool>("documentos");
        QTest::addColumn<bool>("prescripciones");
        QTest::addColumn<bool>("imagenes");
        QTest::addColumn<bool>("pausar");
        QTest::addColumn<int>("imagenesCant");
        QTest::addColumn<QStringList>("llamadas");
        // A pause stands between two documents, but not between the last document and the
        // prescription, nor before the images. The images go out in a single call, whatever their
        // number. The leading "10" comes from the defaults of OpcionesImpresion, which this test
        // leaves alone: pantalla on and escoger off.
        const QStringList todo = {"doc 10 1 Evolución", "pausa", "doc 10 2 Anexo", "presc 10 1",
                                  "img 10 0 0 4"};
        QTest::newRow("todo con pausa") << true << true << true << true << 3 << todo;
        QTest::newRow("todo sin pausa")
            << true << true << true << false << 3
            << QStringList{"doc 10 1 Evolución", "doc 10 2 Anexo", "presc 10 1", "img 10 0 0 4"};
        QTest::newRow("solo imágenes")
            << false << false << true << true << 3 << QStringList{"img 10 0 0 4"};
        // With no images there is no image call at all, rather than one for an empty sheet.
        QTest::newRow("solo imágenes, ninguna")
            << false << false << true << true << 0 << QStringList();
        QTest::newRow("todo, sin imágenes")
            << true << true << true << true << 0
            << QStringList{"doc 10 1 Evolución", "pausa", "doc 10 2 Anexo", "presc 10 1"};
        QTest::newRow("nada incluido") << false << false << false << true << 3 << QStringList();
    }

    void todoElContenido()
    {
        QFETCH(bool, documentos);
        QFETCH(bool, prescripciones);
        QFETCH(bool, imagenes);
        QFETCH(bool, pausar);
        QFETCH(int, imagenesCant);
        QFETCH(QStringList, llamadas);
        OpcionesImpresion o;
        o.todoContenido = true;
        o.documentos = documentos;
        o.prescripciones = prescripciones;
        o.imagenes = imagenes;
        o.pausar = pausar;
        o.porHoja = 4;
        // Document 2 is the selected one here, yet the expected lists start at document 1: the
        // whole content does not depend on the selection. With no image selected the index passed
        // on is 0, hence the third field of "img 10 0 0 4".
        ContenidoImpresion c = entrada(1);
        c.imagenesCant = imagenesCant;
        c.imagen = 0;
        QCOMPARE(imprimir(o, c), llamadas);
    }

    void contenidoActual_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("documento actual") << 1 << false << QStringList{"doc 01 2 Anexo"};
        QTest::newRow("prescripción actual") << 2 << false << QStringList{"presc 01 1"};
        QTest::newRow("imagen actual") << 3 << false << QStringList{"img 01 1 2 9"};
        QTest::newRow("todos los documentos")
            << 1 << true << QStringList{"doc 01 1 Evolución", "pausa", "doc 01 2 Anexo"};
        QTest::newRow("todas las prescripciones") << 2 << true << QStringList{"presc 01 1"};
        // Compared with "imagen actual", only the `unica` field changes, from 1 to 0; the selected
        // image's number, 2, is still passed on.
        QTest::newRow("todas las imágenes") << 3 << true << QStringList{"img 01 0 2 9"};
        QTest::newRow("nada en la página") << 0 << false << QStringList();
    }

    void contenidoActual()
    {
        QFETCH(int, tipo);
        QFETCH(bool, todos);
        QFETCH(QStringList, llamadas);
        OpcionesImpresion o;
        // The reverse of the defaults, so the calls start with "01"; a mix-up of the two flags
        // would give "10" and fail.
        o.pantalla = false;
        o.escoger = true;
        o.todos = todos;
        o.pausar = true;
        o.porHoja = 9;
        // The includes of the whole content do not count for the current kind.
        o.documentos = o.prescripciones = o.imagenes = true;
        QCOMPARE(imprimir(o, entrada(tipo)), llamadas);
    }

    // The toolbar's button: the item on the page alone, one image a sheet,
    // whatever the pop-up says of images.
    void botonDeLaBarra_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("documento") << 1 << QStringList{"doc 00 2 Anexo"};
        QTest::newRow("prescripción") << 2 << QStringList{"presc 00 1"};
        // The options ask for 4 images a sheet, but the last field is 1, because the button prints
        // the image alone on its sheet.
        QTest::newRow("imagen") << 3 << QStringList{"img 00 1 2 1"};
    }

    void botonDeLaBarra()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, llamadas);
        OpcionesImpresion o;
        o.pantalla = false;
        o.porHoja = 4;
        DestinoGrabado d;
        const AccionImprimir a(o, entrada(tipo));
        a.ejecutar(a.pasosActual(), d);
        QCOMPARE(d.llamadas, llamadas);
    }

    // A selection that is gone prints nothing rather than another item.
    void sinSeleccion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("documento") << 1;
        QTest::newRow("prescripción") << 2;
        QTest::newRow("imagen") << 3;
    }

    void sinSeleccion()
    {
        QFETCH(int, tipo);
        ContenidoImpresion c = entrada(tipo);
        // The counts stay at two documents, one prescription and three images, so an empty result
        // can only come from the missing selection. Both lists of steps are checked, the button's
        // and the print action's.
        c.documento = c.prescripcion = c.imagen = 0;
        QVERIFY(AccionImprimir(OpcionesImpresion(), c).pasosActual().isEmpty());
        QVERIFY(imprimir(OpcionesImpresion(), c).isEmpty());
    }

    // Counts beyond 8 bits: every prescription prints, a pause between each two.
    void trescientasPrescripciones()
    {
        OpcionesImpresion o;
        o.todoContenido = true;
        o.prescripciones = true;
        o.pausar = true;
        ContenidoImpresion c;
        c.prescripciones = 300;
        const QStringList llamadas = imprimir(o, c);
        // 300 prescriptions with a pause between neighbours give 300 + 299 = 599 calls, and the
        // last one is a prescription, not a pause.
        QCOMPARE(llamadas.size(), 300 + 299);
        QCOMPARE(llamadas.count("pausa"), 299);
        QCOMPARE(llamadas.last(), QString("presc 10 300"));
    }

    // Previews wait in turn when the action shows more than one sheet, so
    // that none takes the place of another unseen; a single sheet, or a
    // print, holds nobody up.
    void vistasQueEsperan_data()
    {
        QTest::addColumn<bool>("pantalla");
        QTest::addColumn<bool>("todoContenido");
        QTest::addColumn<bool>("todos");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("porHoja");
        QTest::addColumn<bool>("esperar");
        QTest::newRow("documento actual") << true << false << false << 1 << 1 << false;
        QTest::newRow("todos los documentos") << true << false << true << 1 << 1 << true;
        QTest::newRow("todo el contenido") << true << true << false << 1 << 1 << true;
        QTest::newRow("todo el contenido, impreso") << false << true << false << 1 << 1 << false;
        // What counts is sheets, not images: three images at 4 a sheet fill one sheet and nothing
        // waits, while at 1 a sheet they fill three and the previews take turns.
        QTest::newRow("tres imágenes en una hoja") << true << false << true << 3 << 4 << false;
        QTest::newRow("tres imágenes en tres hojas") << true << false << true << 3 << 1 << true;
        QTest::newRow("una imagen actual") << true << false << false << 3 << 1 << false;
    }

    void vistasQueEsperan()
    {
        QFETCH(bool, pantalla);
        QFETCH(bool, todoContenido);
        QFETCH(bool, todos);
        QFETCH(int, tipo);
        QFETCH(int, porHoja);
        QFETCH(bool, esperar);
        OpcionesImpresion o;
        o.pantalla = pantalla;
        o.todoContenido = todoContenido;
        o.todos = todos;
        o.documentos = o.prescripciones = o.imagenes = true;
        o.porHoja = porHoja;
        DestinoGrabado d;
        // Starts from the opposite of the expected value, so the test also fails when ejecutar()
        // never tells the destination whether to wait.
        d.esperar = !esperar;
        const AccionImprimir a(o, entrada(tipo));
        a.ejecutar(a.pasos(), d);
        QCOMPARE(d.esperar, esperar);
    }

    void imagenesPorHoja_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        // An empty choice counts as one image a sheet, so the number a sheet never becomes 0 here.
        QTest::newRow("vacío") << "" << 1;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("4") << "4" << 4;
        QTest::newRow("9") << "9" << 9;
    }

    void imagenesPorHoja()
    {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QCOMPARE(AccionImprimir::imagenesPorHoja(texto), n);
    }
};

// Runs the tests without creating an application object, which is enough because no window or
// event loop takes part. The moc include below is needed since the class with Q_OBJECT is defined
// in a .cpp file.
QTEST_APPLESS_MAIN(TstAccionImprimir)
#include "tst_accionimprimir.moc"
