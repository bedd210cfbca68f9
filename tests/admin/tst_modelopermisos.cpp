/*
 * Checks the grid of permissions, ten areas by five rights, and its conversion to and from the
 * stored texts such as "1;1;0;0;1". Each test fills a model with a preset or with stored texts,
 * may click cells, and then compares rows written as five letters and the texts that would be
 * saved. Rows and rights count from 1, while the lists of texts count from 0, so row 7 is
 * textos[6]. Acceso, the first right, governs the rest of its row: without it the other applicable
 * rights are not available and are saved as 0.
 */
#include "admin/ModeloPermisos.h"

#include <QTest>

using admin::ModeloPermisos;
using Celda = ModeloPermisos::Celda;

namespace QTest
{
template <> char *toString(const Celda &c)
{
    static const char *const nombres[] = {"Ninguna", "Concedida", "NoConcedida", "NoDisponible"};
    return qstrdup(nombres[int(c)]);
}
} // namespace QTest

class TstModeloPermisos : public QObject
{
    Q_OBJECT

    // The five cells of a row as letters: C granted, N not granted, X not available, - none.
    static QString fila(const ModeloPermisos &m, int f)
    {
        // One letter per right, in order, so that a failed comparison shows the whole row: "CCXXC"
        // has rights 1, 2 and 5 granted and 3 and 4 not available.
        QString r;
        for (int d = 1; d <= ModeloPermisos::kDerechos; ++d) {
            switch (m.celda(f, d)) {
            case Celda::Concedida:
                r += 'C';
                break;
            case Celda::NoConcedida:
                r += 'N';
                break;
            case Celda::NoDisponible:
                r += 'X';
                break;
            case Celda::Ninguna:
                r += '-';
                break;
            }
        }
        return r;
    }
    static QStringList filas(const ModeloPermisos &m)
    {
        QStringList r;
        for (int f = 1; f <= ModeloPermisos::kFilas; ++f)
            r << fila(m, f);
        return r;
    }

private Q_SLOTS:
    // The mask of row 3 leaves out rights 3 and 4, which is why aplica(3, 3) is false. Row 5 has
    // Acceso alone, and a row past the last one answers false instead of failing.
    void areas()
    {
        QCOMPARE(ModeloPermisos::etiqueta(3), QString("Doc. Clínicos"));
        QCOMPARE(ModeloPermisos::mascara(3), QString("1¶1¶0¶0¶1"));
        QCOMPARE(
            ModeloPermisos::columnas(),
            (QStringList{"KXpermisosProfesionales", "KXpermisosAdjuntos",
                         "KXpermisosDocumentosClinicos", "KXpermisosOcupaciones",
                         "KXpermisosConfiguracion", "KXpermisosInformes", "ZUVpermisosPacientes",
                         "ZUVpermisosEntidades", "ZUVpermisosUsuarios", "ZUVpermisosRespaldo"}));
        QVERIFY(ModeloPermisos::aplica(5, 1));
        QVERIFY(!ModeloPermisos::aplica(5, 2));
        QVERIFY(!ModeloPermisos::aplica(3, 3));
        QVERIFY(!ModeloPermisos::aplica(11, 1));
    }

    void predefinidos_data()
    {
        QTest::addColumn<QString>("predefinido");
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<QStringList>("textos");
        const QString cero = "0;0;0;0;0", uno = "1;1;1;1;1";
        QTest::newRow("Especifico")
            << "Especifico" << QStringList{"NXXXX", "CCCCC", "CCXXC", "CCCCC", "N----",
                                           "N----", "CCCNC", "NXXXX", "NXXXX", "N----"}
            << QStringList{cero, uno, "1;1;0;0;1", uno, cero, cero, "1;1;1;0;1", cero, cero, cero};
        QTest::newRow("Todos") << "Todos"
                               << QStringList{"CCCCC", "CCCCC", "CC--C", "CCCCC", "C----",
                                              "C----", "CCCCC", "CCCCC", "CCCCC", "C----"}
                               << QStringList{uno,         uno, "1;1;0;0;1", uno, "1;0;0;0;0",
                                              "1;0;0;0;0", uno, uno,         uno, "1;0;0;0;0"};
        // Rows 5, 6 and 10 have a single applicable right, so their other four cells are empty and
        // not "not available".
        QTest::newRow("Ninguno") << "Ninguno"
                                 << QStringList{"NXXXX", "NXXXX", "NX--X", "NXXXX", "N----",
                                                "N----", "NXXXX", "NXXXX", "NXXXX", "N----"}
                                 << QStringList(10, cero);
    }
    void predefinidos()
    {
        QFETCH(QString, predefinido);
        QFETCH(QStringList, celdas);
        QFETCH(QStringList, textos);
        ModeloPermisos m;
        // Starting from everything granted shows that a preset replaces the whole grid: a cell it
        // forgot to reset would still read C.
        m.predefinir("Todos");
        m.predefinir(predefinido);
        QCOMPARE(filas(m), celdas);
        QCOMPARE(m.textos(), textos);
    }

    void clics()
    {
        ModeloPermisos m;
        m.predefinir("Especifico");
        // Acceso off: the applicable rights become not available.
        m.clic(7, 1);
        QCOMPARE(fila(m, 7), QString("NXXXX"));
        QCOMPARE(m.colorEtiqueta(7), ModeloPermisos::kEtiquetaSinAcceso);
        QCOMPARE(m.texto(7), QString("0;0;0;0;0"));
        // On again: nothing granted before comes back.
        m.clic(7, 1);
        QCOMPARE(fila(m, 7), QString("CNNNN"));
        QCOMPARE(m.colorEtiqueta(7), ModeloPermisos::kEtiquetaConAcceso);
        // Past Acceso, a click switches just its own cell between granted and not granted, so two
        // clicks bring the row back to CNNNN.
        m.clic(7, 3);
        QCOMPARE(fila(m, 7), QString("CNCNN"));
        m.clic(7, 3);
        QCOMPARE(fila(m, 7), QString("CNNNN"));
        // Not available and empty cells stay as they are.
        m.clic(3, 3);
        m.clic(5, 2);
        m.clic(1, 2);
        // Right 6 does not exist, and the click on it is ignored.
        m.clic(7, 6);
        QCOMPARE(fila(m, 3), QString("CCXXC"));
        QCOMPARE(fila(m, 5), QString("N----"));
        QCOMPARE(fila(m, 1), QString("NXXXX"));
        // Row 3's two odd cells survive Acceso going off and on.
        m.clic(3, 1);
        m.clic(3, 1);
        // The row was CCXXC. Rights 2 and 5 come back as not granted, while 3 and 4 are still not
        // available, so the mask is applied again when Acceso returns.
        QCOMPARE(fila(m, 3), QString("CNXXN"));
        QCOMPARE(m.texto(3), QString("1;0;0;0;0"));
    }

    void cargar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("celdas");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("parcial") << "1;1;0;0;1"
                                 << "CCNNC"
                                 << "1;1;0;0;1";
        QTest::newRow("sin acceso") << "0;0;0;0;0"
                                    << "NXXXX"
                                    << "0;0;0;0;0";
        // Words are understood as well as numbers, and a number other than 0 grants: -1 and 2 are
        // both saved back as 1.
        QTest::newRow("palabras y números") << "TRUE;FALSE;-1;0;2"
                                            << "CNCNC"
                                            << "1;0;1;0;1";
        // Rights missing at the end of the text count as not granted.
        QTest::newRow("corto") << "1;1"
                               << "CCNNN"
                               << "1;1;0;0;0";
        QTest::newRow("vacío") << ""
                               << "NXXXX"
                               << "0;0;0;0;0";
        // The unreadable part counts as not granted. As it is the one for Acceso, the four rights
        // after it are lost too.
        QTest::newRow("ilegible") << "x;1;1;1;1"
                                  << "NXXXX"
                                  << "0;0;0;0;0";
        // Parts beyond the fifth are ignored on loading and dropped on saving.
        QTest::newRow("sobrantes") << "1;0;0;0;1;1;1"
                                   << "CNNNC"
                                   << "1;0;0;0;1";
        // A right without Acceso is not shown, and a save no longer grants it.
        QTest::newRow("derecho sin acceso") << "0;1;1;0;0"
                                            << "NXXXX"
                                            << "0;0;0;0;0";
    }
    void cargar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, celdas);
        QFETCH(QString, guardado);
        ModeloPermisos m;
        // The other nine rows get all five rights, so that the test also sees whether the text
        // under test spills into a neighbour and whether rights that do not apply are masked.
        QStringList textos(10, "1;1;1;1;1");
        textos[6] = texto;
        m.cargar(textos);
        QCOMPARE(fila(m, 7), celdas);
        QCOMPARE(m.texto(7), guardado);
        QCOMPARE(m.texto(1), QString("1;1;1;1;1"));
        // Rights that do not apply are never shown granted.
        QCOMPARE(fila(m, 5), QString("C----"));
        // Rights 3 and 4 were loaded as 1 but do not apply to row 3, so the next save writes them
        // as 0.
        QCOMPARE(m.texto(3), QString("1;1;0;0;1"));
    }

    void cargarFaltantes()
    {
        ModeloPermisos m;
        m.predefinir("Todos");
        // One text for ten rows: the missing nine are read as nothing granted and do not keep what
        // the preset had given them.
        m.cargar({"1;1;1;1;1"});
        QCOMPARE(fila(m, 1), QString("CCCCC"));
        QCOMPARE(fila(m, 2), QString("NXXXX"));
        QCOMPARE(fila(m, 10), QString("N----"));
    }
};

QTEST_MAIN(TstModeloPermisos)
#include "tst_modelopermisos.moc"
