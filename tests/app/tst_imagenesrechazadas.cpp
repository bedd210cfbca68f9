#include "core/LecturaImagen.h"
#include "engine/Informe.h"
#include "fixtures/ImagenesMalas.h"
#include "images/Conversion.h"
#include "patients/ArchivosPaciente.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace
{

// A picture road that reads a file and says why it refused it: "" when it
// took the picture.
using Camino = std::function<QString(const QString &ruta, const QString &carpeta)>;

QString dicho(bool ok, const QString &error)
{
    return ok ? QString() : (error.isEmpty() ? QString("(sin motivo)") : error);
}

} // namespace

// The picture roads without a window of their own (each road with one is
// driven by its window's test: the patient photo, "Imagen desde archivo..."
// and the image templates of the record-entry window, the options window)
// refuse every file the picture reader refuses naming the file and saying
// the reader's own reason, and still take a good picture.
class TstImagenesRechazadas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cadaCamino_data()
    {
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("motivo");
        const std::vector<std::pair<const char *, Camino>> caminos = {
            {"conversión de una imagen",
             [](const QString &ruta, const QString &carpeta) {
                 QString error;
                 const bool ok = images::proIMG_Convertir(ruta, carpeta + "salida.jpg",
                                                          images::kFormatoJPEG, 90, "", &error);
                 return dicho(ok, error);
             }},
            {"imagen de un informe",
             [](const QString &ruta, const QString &) {
                 engine::Control c;
                 QString error;
                 const bool ok = c.cargarImagen(ruta, &error);
                 return dicho(ok && !c.imagen.isNull(), error);
             }},
            {"foto o encabezado de la ficha del paciente",
             [](const QString &ruta, const QString &) {
                 QString error;
                 const bool ok = patients::archivos::esImagen(ruta, &error);
                 return dicho(ok, error);
             }},
        };
        for (const auto &[nombre, camino] : caminos)
            for (const imagenesmalas::Caso &c : imagenesmalas::casos())
                QTest::addRow("%s, %s", nombre, c.nombre)
                    << camino << c.bytes << QString(c.nombre) << c.motivo;
    }
    void cadaCamino()
    {
        QFETCH(Camino, camino);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, archivo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString carpeta = dir.path() + "/";
        const QString ruta = carpeta + archivo;
        QVERIFY(imagenesmalas::escribir(ruta, bytes));
        const QString error = camino(ruta, carpeta);
        if (motivo.isEmpty()) {
            QCOMPARE(error, QString());
            return;
        }
        QVERIFY2(error.contains(ruta) && error.contains(motivo), qPrintable(error));
        // One wording: the reader's own, whatever the road.
        QCOMPARE(error,
                 core::motivoImagen(core::leerImagen(ruta, data::Lectura::Enlace::Rechazar), ruta));
    }
};

QTEST_MAIN(TstImagenesRechazadas)
#include "tst_imagenesrechazadas.moc"
