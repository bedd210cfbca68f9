#include "data/ArchivosRecuperacion.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/EscritorRecuperacion.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace editor;

namespace
{

const QString kBase = "20240101-1234-EVOLUCION-0badcafe";

// Each picture is painted in the colour its name says, wherever it stands.
QColor colorDe(const QString &nombre)
{
    static const QHash<QString, QColor> colores = {{"rojo", QColor(200, 0, 0)},
                                                   {"verde", QColor(0, 200, 0)},
                                                   {"azul", QColor(0, 0, 200)},
                                                   {"gris", QColor(128, 128, 128)}};
    return colores.value(nombre);
}

ContenidoRecuperacion contenido(const QString &version)
{
    ContenidoRecuperacion c;
    c.cabecera = {"EVOLUCION", "Evolución médica", "1234", "Paciente Ejemplo", "usuario1"};
    c.documentos.append(DocumentoRecuperacion{"EVOLUCION", {{"texto", version}}});
    return c;
}

QVector<ImagenEntrada> imagenes(const QStringList &nombres)
{
    QVector<ImagenEntrada> r;
    for (const QString &n : nombres)
        r.append({n, qint64(qHash(n) & 0xffff)});
    return r;
}

EscritorRecuperacion::Convertidor convertidor(const QStringList &nombres)
{
    return [nombres](int n, const QString &temporal, const QString &final) {
        QImage imagen(60, 40, QImage::Format_RGB32);
        imagen.fill(colorDe(nombres.value(n - 1)));
        return imagen.save(temporal, "PNG") && QImage(temporal).save(final, "JPEG", 100) &&
               QFile::remove(temporal);
    };
}

// The folder as a kill at this moment leaves it.
bool copiarCarpeta(const QString &de, const QString &a)
{
    if (!QDir().mkpath(a))
        return false;
    for (const QString &n : QDir(de).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(de + n, a + n))
            return false;
    return true;
}

// What is wrong with the copies of `carpeta`: a text that cannot be read,
// holds no version of `versiones` with its pictures in order, or names a
// picture that is missing or of another's colour; with `soloNombrados`, a
// file no text names. "" when every text is one whole copy.
QString revisar(const QString &carpeta, const QHash<QString, QStringList> &versiones,
                bool soloNombrados)
{
    QSet<QString> nombrados;
    for (const QString &n : QDir(carpeta).entryList(QDir::Files | QDir::Hidden)) {
        if (!n.endsWith(data::Recuperacion::kPendiente) &&
            !n.endsWith(data::Recuperacion::kAutomatico))
            continue;
        nombrados << n;
        ContenidoRecuperacion c;
        QString error;
        if (!ArchivoRecuperacion::leerArchivo(carpeta + n, &c, &error))
            return n + ": " + error;
        const QString version = c.documentos.value(0).campos.value(0).valor;
        QStringList nombres;
        for (const ImagenRecuperacion &i : std::as_const(c.imagenes)) {
            nombres << i.nombre;
            nombrados << i.parte + data::Recuperacion::kImagen;
            const QImage imagen(carpeta + i.parte + data::Recuperacion::kImagen);
            if (imagen.isNull())
                return n + ": falta " + i.parte;
            const QColor visto = imagen.pixelColor(30, 20);
            const QColor propio = colorDe(i.nombre);
            if (qAbs(visto.red() - propio.red()) > 30 ||
                qAbs(visto.green() - propio.green()) > 30 ||
                qAbs(visto.blue() - propio.blue()) > 30)
                return n + ": \"" + i.nombre + "\" en " + i.parte + " es " + visto.name();
        }
        if (versiones.value(version, {"?"}) != nombres)
            return n + ": versión " + version + " con " + nombres.join(',');
    }
    if (soloNombrados)
        for (const QString &n : QDir(carpeta).entryList(QDir::Files | QDir::Hidden))
            if (!nombrados.contains(n))
                return "quedó " + n;
    return QString();
}

} // namespace

// An entry's recovery copies written one after another, automatic and
// pending, while pictures are added, removed, replaced and reordered. At
// every step of every save (as a kill there leaves the folder) each text
// names its own pictures, whole; and the sweeps of the next sign-in and save
// then leave exactly what the texts name.
class TstMuerteCopia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cadaPasoDejaCopiasEnteras_data()
    {
        // Each save: "<version>:<pictures>:<A automatic, P pending>".
        QTest::addColumn<QStringList>("guardados");
        QTest::newRow("de ninguna a una") << QStringList{"A::A", "B:rojo:A"};
        QTest::newRow("de una a ninguna") << QStringList{"A:rojo:A", "B::A"};
        QTest::newRow("una más") << QStringList{"A:rojo:A", "B:rojo,azul:A"};
        QTest::newRow("quitar la primera") << QStringList{"A:rojo,azul:A", "B:azul:A"};
        QTest::newRow("quitar la última") << QStringList{"A:rojo,azul:A", "B:rojo:A"};
        QTest::newRow("reemplazar") << QStringList{"A:rojo,azul:A", "B:rojo,verde:A"};
        QTest::newRow("reordenar")
            << QStringList{"A:rojo,azul,verde:A", "B:verde,rojo,azul:A", "C:azul,verde,rojo:A"};
        QTest::newRow("muchas vueltas")
            << QStringList{"A:rojo,azul,verde:A", "B:azul,verde:A", "C:verde,azul,rojo:A",
                           "D:gris,azul,rojo:A",  "E:rojo:A",       "F:rojo,gris,verde:A"};
        QTest::newRow("pendiente y luego automáticas")
            << QStringList{"A:rojo,azul:P", "B:azul:A", "C:azul,rojo:A"};
        QTest::newRow("automática y luego pendientes")
            << QStringList{"A:rojo,azul:A", "B:azul,gris:P", "C:gris:A", "D:gris,rojo:P"};
        QTest::newRow("solo pendientes")
            << QStringList{"A:rojo:P", "B:azul,rojo:P", "C:rojo,azul,verde:P"};
    }
    void cadaPasoDejaCopiasEnteras()
    {
        QFETCH(QStringList, guardados);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString carpeta = dir.filePath("recuperacion") + "/";
        QVERIFY(QDir().mkpath(carpeta));
        QHash<QString, QStringList> versiones;
        ImagenesEscritas escritas;
        int muertes = 0;
        for (const QString &guardado : std::as_const(guardados)) {
            const QStringList partes = guardado.split(':');
            const QStringList nombres =
                partes.at(1).isEmpty() ? QStringList() : partes.at(1).split(',');
            versiones.insert(partes.at(0), nombres);
            EscritorRecuperacion escritor(carpeta, kBase);
            QStringList puntos;
            const auto morir = [&](const QString &punto) {
                const QString muerta = dir.filePath(QString("muerte%1").arg(++muertes)) + "/";
                QVERIFY(copiarCarpeta(carpeta, muerta));
                puntos << punto + "|" + muerta;
            };
            escritor.alPunto(morir);
            QString error;
            QVERIFY2(escritor.guardar(contenido(partes.at(0)), imagenes(nombres),
                                      partes.at(2) == "P", convertidor(nombres), &escritas, &error),
                     qPrintable(error));
            morir("fin");
            for (const QString &p : std::as_const(puntos)) {
                const QString punto = p.section('|', 0, 0);
                const QString muerta = p.section('|', 1);
                const QString lugar = guardado + " en \"" + punto + "\": ";
                QString falla = revisar(muerta, versiones, false);
                // Before the first copy is in place there is none to check.
                if (guardado == guardados.first() && punto != "fin" &&
                    QDir(muerta).entryList({"*.zuvkxdr", "*.zuvkxdrauto"}).isEmpty())
                    falla.clear();
                QVERIFY2(falla.isEmpty(), qPrintable(lugar + falla));
                // The next sign-in's sweeps and the next save's clean-up leave
                // every copy whole and nothing else.
                data::Recuperacion::barrerTemporales(muerta);
                data::Recuperacion::barrerImagenesHuerfanas(
                    muerta, QDateTime::currentDateTime().addSecs(3600));
                EscritorRecuperacion::limpiarImagenes(muerta, kBase);
                falla = revisar(muerta, versiones, true);
                QVERIFY2(falla.isEmpty(), qPrintable(lugar + "tras los barridos: " + falla));
            }
        }
    }
};

QTEST_MAIN(TstMuerteCopia)
#include "tst_muertecopia.moc"
