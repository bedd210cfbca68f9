#include "core/DocumentosMostrar.h"

#include <QTest>

namespace dm = core::DocumentosMostrar;

// The documents-to-show value: what the menus offer from it, how the options
// window places it, and how a list is written back.
class TstDocumentosMostrar : public QObject
{
    Q_OBJECT

    // Active structures in title order.
    static QVector<dm::Estructura> activas()
    {
        return {{"CT", "Control"}, {"HC", "Evolución"}, {"IN", "Ingreso"}, {"NT", "Nota"}};
    }

    // "titulo(plantilla)" per row, with "+" for a tick.
    static QStringList resumen(const QVector<dm::Documento> &lista)
    {
        QStringList r;
        for (const dm::Documento &d : lista)
            r << QString("%1(%2)%3").arg(d.titulo, d.plantilla, d.marcado ? "+" : "");
        return r;
    }

private Q_SLOTS:
    void colocar_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("específicos en su orden")
            << "Específicos;Evolución;Control;Ingreso;"
            << QStringList{"Evolución(Control)+", "Ingreso()+", "Control()", "Nota()"};
        QTest::newRow("todos solo")
            << "Todos" << QStringList{"Control()+", "Evolución()+", "Ingreso()+", "Nota()+"};
        QTest::newRow("todos con plantilla")
            << "Todos;Nota;Breve"
            << QStringList{"Control()+", "Evolución()+", "Ingreso()+", "Nota(Breve)+"};
        // A title that is no longer active is skipped; the next pair takes its place.
        QTest::newRow("título inactivo")
            << "Específicos;Borrado;X;Nota;;Control;C1"
            << QStringList{"Nota()+", "Control(C1)+", "Evolución()", "Ingreso()"};
        QTest::newRow("mayúsculas cuentan")
            << "Específicos;nota;"
            << QStringList{"Control()", "Evolución()", "Ingreso()", "Nota()"};
        QTest::newRow("par cortado")
            << "Específicos;Nota"
            << QStringList{"Nota()+", "Control()", "Evolución()", "Ingreso()"};
    }

    void colocar()
    {
        QFETCH(QString, valor);
        QFETCH(QStringList, lista);
        QCOMPARE(resumen(dm::colocar(dm::leer(valor), activas())), lista);
    }

    // What the window places is written back unchanged; a skipped pair is dropped.
    void idaYVuelta_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("específicos") << "Específicos;Evolución;Control;Ingreso;"
                                     << "Específicos;Evolución;Control;Ingreso;";
        QTest::newRow("todos") << "Todos"
                               << "Todos";
        QTest::newRow("todos con plantilla") << "Todos;Nota;Breve"
                                             << "Todos;Nota;Breve";
        QTest::newRow("nada marcado") << "Específicos"
                                      << "Específicos";
        QTest::newRow("título inactivo") << "Específicos;Borrado;X;Nota;"
                                         << "Específicos;Nota;";
    }

    void idaYVuelta()
    {
        QFETCH(QString, valor);
        QFETCH(QString, guardado);
        const dm::Preferencia p = dm::leer(valor);
        QCOMPARE(dm::componer(p.modo, dm::colocar(p, activas())), guardado);
    }

    void componerSegunModo()
    {
        const QVector<dm::Documento> lista = {{"HC", "Evolución", "Control", false},
                                              {"IN", "Ingreso", "", true},
                                              {"NT", "Nota", "Breve", true}};
        // "Todos": rows with a template, ticked or not.
        QCOMPARE(dm::componer("Todos", lista), QString("Todos;Evolución;Control;Nota;Breve"));
        // Otherwise ticked rows, an empty template included.
        QCOMPARE(dm::componer("Específicos", lista), QString("Específicos;Ingreso;;Nota;Breve"));
    }

    void tituloConPuntoYComa()
    {
        const QVector<dm::Documento> lista = {{"A", "Nota; breve", "", false},
                                              {"B", "Control", "C1", true}};
        // Only rows that would be written count.
        QCOMPARE(dm::tituloNoGuardable("Específicos", lista), QString());
        QCOMPARE(dm::tituloNoGuardable("Todos", lista), QString());
        const QVector<dm::Documento> marcado = {{"A", "Nota; breve", "", true}};
        QCOMPARE(dm::tituloNoGuardable("Específicos", marcado), QString("Nota; breve"));
        const QVector<dm::Documento> plantilla = {{"A", "Nota; breve", "P", false}};
        QCOMPARE(dm::tituloNoGuardable("Todos", plantilla), QString("Nota; breve"));
    }

    // The menus: "Todos" offers every active structure; otherwise the pairs'
    // titles in their order, unknown ones skipped.
    void ofrecidos()
    {
        QCOMPARE(resumen(dm::ofrecidos(dm::leer(QString("Todos;Nota;Breve")), activas())),
                 (QStringList{"Control()+", "Evolución()+", "Ingreso()+", "Nota(Breve)+"}));
        const auto especificos =
            dm::ofrecidos(dm::leer(QString("Específicos;Nota;B;Borrado;X;Control;")), activas());
        QCOMPARE(resumen(especificos), (QStringList{"Nota(B)+", "Control()+"}));
        QCOMPARE(especificos.first().documento, QString("NT"));
    }
};

QTEST_GUILESS_MAIN(TstDocumentosMostrar)
#include "tst_documentosmostrar.moc"
