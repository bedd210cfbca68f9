/*
 * Checks the plan that FotoPAC::planear draws up for a patient's photo before anything is stored.
 * A table gives each situation of the form together with the expected plan, and one test body
 * builds the matching file in a temporary folder, asks for the plan and compares it field by
 * field. The plan is compared as data, so no window or database takes part.
 */
#include "patients/FotoPAC.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace patients;

// Which photo file a save writes and which it deletes, for each way the form
// can reach the save.
class TstFoto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void planDeGuardado_data()
    {
        QTest::addColumn<int>("proceso");
        QTest::addColumn<QString>("foto"); // "hay", "falta" or ""
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("historia");
        // True also for a removed photo, where nothing is written, so it marks a save that
        // concerns the photo and not one that ends with a photo.
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<bool>("escribir");
        QTest::addColumn<QString>("borrar");

        QTest::newRow("nuevo con foto") << 1 << "hay" << true << ""
                                        << "h1" << true << true << "";
        QTest::newRow("nuevo sin foto") << 1 << "" << false << ""
                                        << "h1" << false << false << "";
        QTest::newRow("sin cambios") << 2 << "hay" << false << "H1DP.mvvdd"
                                     << "h1" << false << false << "";
        // The new picture gets the same name, H1DP.mvvdd, and replaces the old file, so nothing is
        // listed for deletion.
        QTest::newRow("otra foto, mismo número") << 2 << "hay" << true << "H1DP.mvvdd"
                                                 << "H1" << true << true << "";
        QTest::newRow("foto quitada") << 2 << "" << true << "H1DP.mvvdd"
                                      << "H1" << true << false << "H1DP.mvvdd";
        QTest::newRow("foto puesta sin tener") << 2 << "hay" << true << ""
                                               << "H1" << true << true << "";
        QTest::newRow("número cambiado lleva la foto") << 2 << "hay" << false << "H1DP.mvvdd"
                                                       << "H2" << true << true << "H1DP.mvvdd";
        QTest::newRow("número cambiado sin archivo") << 2 << "falta" << false << "H1DP.mvvdd"
                                                     << "H2" << true << false << "H1DP.mvvdd";
        QTest::newRow("número cambiado y foto quitada") << 2 << "" << true << "H1DP.mvvdd"
                                                        << "H2" << true << false << "H1DP.mvvdd";
    }

    void planDeGuardado()
    {
        QFETCH(int, proceso);
        QFETCH(QString, foto);
        QFETCH(bool, cambios);
        QFETCH(QString, guardada);
        QFETCH(QString, historia);
        QFETCH(bool, conImagen);
        QFETCH(bool, escribir);
        QFETCH(QString, borrar);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString ruta;
        // "hay" makes a one-byte file, "falta" gives a path with no file behind it, and an empty
        // value leaves the path empty, as when the form shows no photo.
        if (!foto.isEmpty()) {
            ruta = dir.filePath(foto + ".jpg");
            if (foto == "hay") {
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("x");
            }
        }

        const PlanFoto p = FotoPAC::planear(proceso, ruta, cambios, guardada, historia);
        // The name comes from the number in capitals, h1 giving H1DP.mvvdd, and is filled in even
        // when there is no photo.
        QCOMPARE(p.nombreNuevo, historia.toUpper() + "DP.mvvdd");
        QCOMPARE(p.conImagen, conImagen);
        QCOMPARE(p.escribir, escribir);
        QCOMPARE(p.borrar, borrar);
        // A stored photo whose file is gone leaves the row without a photo.
        QCOMPARE(p.origen, foto == "falta" ? QString() : ruta);
    }
};

QTEST_GUILESS_MAIN(TstFoto)
#include "tst_foto.moc"
