/*
 * Checks how stored field rows become a printable page layout measured in twips (567 to the
 * centimetre, rounded). Most tests insert rows into a test database through campo(), read them
 * back with leer() and compare rectangles; the date element and the 300-field case are built
 * without it. The date is element 0, so a structure's own fields begin at index 1. The database is
 * shared by the whole run, and init() empties the field table before each test row.
 */
#include "fixtures/ClinicaPrueba.h"
#include "printing/DisenoDocumento.h"
#include "structures/Campo.h"

#include <QTest>

#include <memory>

using namespace printing;

// A stored document's layout from its structure's field rows.
class TstDisenoDocumento : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Last Orden given out; campo() raises it before inserting, so the first row of a test gets 1.
    int m_orden = 0;

    // A field row of structure "EVOLUCION"; sizes as stored texts (null: NULL).
    bool campo(const QString &nombre, const QString &objeto, const QVariant &lateral,
               const QVariant &superior, const QVariant &ancho, const QVariant &alto,
               bool activo = true, const QString &tipo = QString())
    {
        // Rows take their order from the sequence of campo() calls, not from their position on the
        // page.
        ++m_orden;
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, Tipo, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", m_orden, nombre, "Título " + nombre, objeto,
             tipo.isNull() ? QVariant() : QVariant(tipo), lateral, superior, ancho, alto, "",
             "ZUV5¶¶", "0", activo});
    }

    DisenoDocumento leer() const
    {
        return leerDisenoDocumento(m_clinica->cadenaDatos(), "EVOLUCION");
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init()
    {
        // Rows left by an earlier test would add elements and shift the indexes and counts checked
        // here.
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD"));
        m_orden = 0;
    }

    // Either decimal mark is accepted: 2,5 cm x 566.93 = 1417.3, kept as 1417. NULL and text that
    // is no number fall back to 1 cm, 567.
    void medidaEnTwips_data()
    {
        QTest::addColumn<QVariant>("texto");
        QTest::addColumn<int>("twips");
        QTest::newRow("coma") << QVariant("2,5") << 1417;
        QTest::newRow("punto") << QVariant("2.5") << 1417;
        QTest::newRow("NULL") << QVariant() << 567;
        QTest::newRow("medio") << QVariant("0,5") << 283;
        QTest::newRow("no es número") << QVariant("dos") << 567;
    }

    void medidaEnTwips()
    {
        QFETCH(QVariant, texto);
        QFETCH(int, twips);
        QVERIFY(campo("c", "TXTCT", texto, "1", "5", "1"));
        const DisenoDocumento d = leer();
        // Date plus one field; a wrong count ends the test here, before at(1) is reached.
        QCOMPARE(d.elementos.size(), 2);
        QCOMPARE(d.elementos.at(1).titulo.left(), twips);
    }

    void elementoFechaFijo()
    {
        const ElementoDocumento e = elementoFecha();
        QCOMPARE(e.etiqueta(), QString("Fecha¶FECHA"));
        QCOMPARE(e.titulo, QRect(567, 283, 3685, DisenoDocumento::kAltoTitulo));
        QCOMPARE(e.separador, QRect(567, 598, 3685, 15));
        QCOMPARE(e.caja, QRect(567, 643, 3685, 340));
        QVERIFY(e.cajaValor);
    }

    void partesPorClase()
    {
        QVERIFY(campo("nota", "TXTCT", "1", "2", "5", "1"));
        QVERIFY(campo("peso", "NUMER", "1", "4", "3", "1"));
        QVERIFY(campo("sep", "TTSEP", "1", "6", "10", "0,2"));
        QVERIFY(campo("foto", "IMGEN", "1", "8", "4", "3"));
        QVERIFY(campo("chk", "Cuadro de chequeo", "1", "12", "2", "1", true, "Texto"));
        QVERIFY(campo("oculto", "TXTCT", "1", "14", "5", "1", false));
        const DisenoDocumento d = leer();
        QCOMPARE(d.elementos.size(), 6); // the inactive field is not laid out

        const ElementoDocumento &nota = d.elementos.at(1);
        QCOMPARE(nota.titulo, QRect(567, 1134, 2835, DisenoDocumento::kAltoTitulo));
        QCOMPARE(nota.separador, QRect(567, 1134 + 315, 2835, 15));
        // The box starts 360 below the field's top and loses 180 of its height, so it ends 180
        // past the nominal bottom: 1134 + 360 + 387 = 1881 = 1134 + 567 + 180.
        QCOMPARE(nota.caja, QRect(567, 1134 + 360, 2835, 567 - 180));
        QVERIFY(nota.cajaValor && !nota.derecha);
        QVERIFY(d.elementos.at(2).derecha);

        const ElementoDocumento &sep = d.elementos.at(3);
        // A separator's thickness is its own stored height, 0.2 cm = 113 twips, not the 15 of the
        // line under a title.
        QCOMPARE(sep.separador.height(), 113);
        QVERIFY(!sep.cajaValor && !sep.cajaImagen);

        const ElementoDocumento &foto = d.elementos.at(4);
        QVERIFY(foto.cajaImagen && !foto.cajaValor);
        QCOMPARE(foto.caja, QRect(567, 4535 + 360, 2268, 1701 - 180));

        const ElementoDocumento &chk = d.elementos.at(5);
        // The object stored as "Cuadro de chequeo" with type "Texto" is laid out as OSINO, and its
        // label carries that name too.
        QCOMPARE(chk.Objeto, QString("OSINO"));
        QCOMPARE(chk.etiqueta(), QString("chk¶OSINO"));
        QVERIFY(chk.cajaValor);
    }

    void paginaSigueAlMasBajo()
    {
        QVERIFY(campo("abajo", "TXTAM", "1", "10", "5", "3"));
        QVERIFY(campo("arriba", "TXTCT", "1", "2", "5", "1")); // last in order, higher up
        const DisenoDocumento d = leer();
        // 10 cm and 3 cm give 5669 + 1701 + 180 = 7550, so the signature starts at 7730. The field
        // inserted last ends higher up and must not lower this.
        const int b = 5669 + 1701 + 180; // T + H + 180 of the lowest field
        QCOMPARE(d.abajo, b);
        QCOMPARE(d.arribaFirma(), b + 180);
        QCOMPARE(d.altoPagina(), b + 600 + DisenoDocumento::kAltoFirma);
    }

    void sinCamposLaFirmaBajoLaFecha()
    {
        QVERIFY(campo("oculto", "TXTCT", "1", "10", "5", "1", false));
        const DisenoDocumento d = leer();
        QCOMPARE(d.elementos.size(), 1);
        // With the only field inactive, the bottom is that of the date's box, 983.
        QCOMPARE(d.abajo, 643 + 340);
        QVERIFY(d.arribaFirma() > d.elementos.at(0).caja.bottom());
    }

    void trescientosCampos()
    {
        QVector<structures::CampoRegistro> campos(300);
        for (int i = 0; i < campos.size(); ++i) {
            campos[i].Campo = QString("c%1").arg(i + 1);
            campos[i].Objeto = "TXTCT";
            campos[i].MLateral = 1;
            // Tops 1.5 cm apart keep each 1 cm field clear of the next and make the last one the
            // lowest, at 450 cm.
            campos[i].MSuperior = 1.5f * float(i + 1);
            campos[i].TAncho = 5;
            campos[i].TAlto = 1;
        }
        const DisenoDocumento d = disenar(campos);
        QCOMPARE(d.elementos.size(), 301);
        QCOMPARE(d.elementos.last().Campo, QString("c300"));
        // QRect::bottom() is top + height - 1, hence the added 1 to reach the edge that abajo
        // holds.
        QCOMPARE(d.abajo, d.elementos.last().caja.bottom() + 1);
    }
};

QTEST_MAIN(TstDisenoDocumento)
#include "tst_disenodocumento.moc"
