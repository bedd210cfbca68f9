/*
 * Checks the table behind the drop-down lists: its fixed lists, the templates found in a folder
 * and the payers read from the store. Each test starts from a fresh store that init has emptied of
 * payers; a test adds what it needs, loads the table through cargadas or directly with cargar, and
 * then compares. Results are read per list with textos, by position with filas, and through the
 * two lookups between a text and its code. Payers have to be stored and template files written
 * before the load.
 */
#include "admin/ListasOpciones.h"
#include "data/Bd.h"
#include "fixtures/ClinicaPrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using admin::ListasOpciones;

// The options window's drop-down table, built from a fixture store and a
// templates folder.
class TstListasOpciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // The values are bound in the order of the placeholders. The result is false when the insert
    // fails, so callers wrap it in QVERIFY.
    bool entidad(const QString &id, const QString &nombre, bool activo)
    {
        return m_clinica->ejecutar(
            "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
            {id, nombre, activo});
    }

    // Opening for writing creates the file but not its folder, which has to exist already. The
    // file is closed when f goes out of scope.
    static bool archivo(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write("HC\r\n") > 0;
    }

    // A failed load is only warned about and the table is returned as it stands, so a test notices
    // the failure through its own comparisons.
    ListasOpciones cargadas(const QString &carpeta = QString())
    {
        ListasOpciones l;
        data::ErrorBd error;
        if (!l.cargar(m_clinica->cadenaDatos(), carpeta, &error))
            qWarning() << error.descripcion;
        return l;
    }

private Q_SLOTS:
    // A new store per test keeps one test's payers out of the next, and lets the last test destroy
    // its store without harming others.
    void init()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        // The fixed payer of every new store goes, so that only the test's count.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades"));
    }
    void cleanup() { m_clinica.reset(); }

    void listasFijas()
    {
        const ListasOpciones l = cargadas();
        QVERIFY(l.construida());
        QCOMPARE(l.textos(1), (QStringList{"Todos", "Específicos"}));
        QCOMPARE(l.textos(3), (QStringList{"01 minutos", "02 minutos", "03 minutos", "04 minutos",
                                           "05 minutos", "10 minutos", "15 minutos", "20 minutos",
                                           "25 minutos", "30 minutos"}));
        QCOMPARE(l.textos(4), (QStringList{"Automático", "Años", "Años , Meses",
                                           "Años , Meses, Días", "Meses", "Meses , Días", "Días"}));
        QCOMPARE(l.textos(5).size(), 10);
        QCOMPARE(l.textos(5).last(), QString("10 minutos"));
        QCOMPARE(l.textos(6).size(), 9);
        QCOMPARE(l.textos(6).first(), QString());
        QCOMPARE(l.textos(7),
                 (QStringList{"", "Casado(a)", "Divorciado(a)", "No Aplica", "Separado(a)",
                              "Soltero(a)", "Union Libre", "Viudo(a)"}));
        QCOMPARE(l.textos(8), (QStringList{"", "Masculino", "Femenino"}));
        // The row order: lists 1, 3, 4, 5, 6, 7, 8, then 2 and 9.
        QCOMPARE(l.filas().at(49).lista, 2);
        // Lists 1, 3, 4, 5, 6, 7 and 8 hold 2 + 10 + 7 + 10 + 9 + 8 + 3 = 49 rows, at positions 0
        // to 48, so position 49 is the first row of list 2. A new entry in one of those lists
        // moves these positions.
        QCOMPARE(l.filas().at(49).texto, QString("(Sin plantilla)"));
        QCOMPARE(l.filas().at(48).lista, 8);
        QCOMPARE(l.filas().last().lista, 9);
    }

    // One of texto and codigo is the input and the other the expected result; deTexto says which.
    void busquedas_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("deTexto"); // true: funListaCodigo; false: funListaTexto
        QTest::newRow("3 texto") << 3 << "15 minutos"
                                 << "15" << true;
        // Texts are matched with their case: a capital M is enough to find nothing.
        QTest::newRow("3 mayúscula") << 3 << "15 Minutos"
                                     << "" << true;
        // An entry that exists but has no code gives the same empty answer as one that is not
        // found.
        QTest::newRow("4 sin códigos") << 4 << "Días"
                                       << "" << true;
        QTest::newRow("5 código") << 5 << "10 minutos"
                                  << "10" << false;
        QTest::newRow("3 código ausente") << 3 << ""
                                          << "7" << false;
        QTest::newRow("6 pasaporte") << 6 << "Pasaporte"
                                     << "3" << true;
        // The blank entry of list 6 has a real code, so here an empty text has to find "0" and not
        // count as missing.
        QTest::newRow("6 vacía") << 6 << ""
                                 << "0" << true;
        QTest::newRow("6 vacía por código") << 6 << ""
                                            << "0" << false;
        QTest::newRow("6 tipo 12") << 6 << ""
                                   << "12" << false;
        QTest::newRow("7 código") << 7 << "Union Libre"
                                  << "6" << false;
        // The trailing blank is part of the text, so it is not trimmed away before the comparison.
        QTest::newRow("8 blancos cuentan") << 8 << "Femenino "
                                           << "" << true;
        // The text exists in list 3, but a lookup stays within the list it is given.
        QTest::newRow("lista ajena") << 5 << "15 minutos"
                                     << "" << true;
    }

    void busquedas()
    {
        QFETCH(int, lista);
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(bool, deTexto);
        const ListasOpciones l = cargadas();
        if (deTexto)
            QCOMPARE(l.funListaCodigo(lista, texto), codigo);
        else
            QCOMPARE(l.funListaTexto(lista, codigo), texto);
    }

    // A table that was never loaded answers with empty results instead of failing.
    void sinTablaNoHayNada()
    {
        const ListasOpciones l;
        QVERIFY(!l.construida());
        QCOMPARE(l.funListaTexto(3, "15"), QString());
        QVERIFY(l.textos(1).isEmpty());
    }

    void plantillasDeLaCarpeta()
    {
        QTemporaryDir dir;
        // The folder is handed over with its closing slash, as in the other tests that name one.
        const QString carpeta = dir.path() + "/";
        QVERIFY(archivo(carpeta + "Evolución.mvvpdc"));
        QVERIFY(archivo(carpeta + "Control.mvvpdc"));
        QVERIFY(archivo(carpeta + ".oculta.mvvpdc"));
        QVERIFY(archivo(carpeta + "a;b.mvvpdc"));
        QVERIFY(archivo(carpeta + "notas.txt"));
        QVERIFY(QDir(carpeta).mkdir("Carpeta.mvvpdc"));
        // Four of the six items are left out: the hidden file, the name with a semicolon, the
        // other extension and the folder that merely ends like a template. The rest come sorted,
        // without their extension, after the fixed entry.
        QCOMPARE(cargadas(carpeta).textos(2),
                 (QStringList{"(Sin plantilla)", "Control", "Evolución"}));
    }

    void sinCarpetaSoloSinPlantilla_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("vacía") << QString();
        QTest::newRow("inexistente") << "/no/existe/plantillas/";
    }

    void sinCarpetaSoloSinPlantilla()
    {
        QFETCH(QString, carpeta);
        // The current folder is never searched in place of a missing one.
        QTemporaryDir dir;
        QVERIFY(archivo(dir.path() + "/Suelta.mvvpdc"));
        const QString anterior = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QStringList textos = cargadas(carpeta).textos(2);
        // The working folder is restored before the comparison, because a failing QCOMPARE returns
        // at once and would leave later tests in a folder that QTemporaryDir removes.
        QDir::setCurrent(anterior);
        QCOMPARE(textos, QStringList{"(Sin plantilla)"});
    }

    void entidadesActivasEnOrden()
    {
        QVERIFY(entidad("1", "Sura", true));
        QVERIFY(entidad("2", "Ámbar Salud", true));
        QVERIFY(entidad("3", "Nueva EPS", false));
        QVERIFY(entidad("4", "aliansalud", true));
        QVERIFY(entidad("5", "Coomeva", true));
        // The inactive payer 3 is missing, and the order ignores case and accents: a plain
        // comparison of character codes would put the lower-case name and the one with Á last.
        QCOMPARE(cargadas().textos(9),
                 (QStringList{"", "aliansalud", "Ámbar Salud", "Coomeva", "Sura"}));
        // Payers are listed by name alone, so a lookup by name finds no code for them.
        QCOMPARE(cargadas().funListaCodigo(9, "Sura"), QString());
    }

    void sinEntidadesSoloLaVacia() { QCOMPARE(cargadas().textos(9), QStringList{QString()}); }

    void muchasEntidades()
    {
        QVERIFY(data::Bd::transaccion(m_clinica->cadenaDatos(), [](data::Conexion &c) {
            // The number is padded to three digits so that the order by name is also the order by
            // number; without the zeros, "Entidad 10" would come before "Entidad 2".
            for (int i = 1; i <= 300; ++i)
                if (!c.ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) "
                                "VALUES (?, ?, ?)",
                                {QString::number(1000 + i),
                                 QString("Entidad %1").arg(i, 3, 10, QLatin1Char('0')), true})
                         .ok)
                    return false;
            return true;
        }));
        const QStringList textos = cargadas().textos(9);
        // The 300 payers and the blank entry that opens the list.
        QCOMPARE(textos.size(), 301);
        QCOMPARE(textos.at(1), QString("Entidad 001"));
        QCOMPARE(textos.last(), QString("Entidad 300"));
    }

    void fallaDelAlmacenGuardaLoEscrito()
    {
        QVERIFY(m_clinica->eliminarAlmacen());
        QTemporaryDir dir;
        QVERIFY(archivo(dir.path() + "/Evolución.mvvpdc"));
        ListasOpciones l;
        data::ErrorBd error;
        QVERIFY(!l.cargar(m_clinica->cadenaDatos(), dir.path() + "/", &error));
        QVERIFY(error.hayError());
        // The error's detail carries the text of the query that failed, which shows that the load
        // got as far as the payers.
        QCOMPARE(error.detalle, QString(ListasOpciones::kSqlEntidades));
        // The fixed lists and the templates stay; list 9 offers its empty entry.
        QCOMPARE(l.funListaTexto(3, "15"), QString("15 minutos"));
        QCOMPARE(l.textos(2), (QStringList{"(Sin plantilla)", "Evolución"}));
        QCOMPARE(l.textos(9), QStringList{QString()});
    }
};

// The class is declared in a source file, so its moc output is included here, after the full
// declaration it needs.
QTEST_MAIN(TstListasOpciones)
#include "tst_listasopciones.moc"
