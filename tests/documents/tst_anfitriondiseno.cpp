#include "documents/PaginaCampos.h"
#include "ui/Iconos.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace documents;

namespace
{

// The design page's side of the component as the structure window will host
// it: named "APLwDocumentosAdmin", no signature block, records what the page
// asks of it.
class AnfitrionDisenoPrueba : public AnfitrionCampos
{
public:
    QString nombre = kVentanaDiseno;
    QList<int> seleccionados;
    QStringList cambios;
    QString nombreVentana() const override { return nombre; }
    QWidget *ventanaAnfitriona() override { return nullptr; }
    QDate fechaSesion() const override { return QDate(2026, 12, 11); }
    QString carpetaPlantillas() const override { return QString(); }
    QString usuarioNombre() const override { return "Administrador"; }
    void campoCambiado(const QString &arreglo, int indice) override
    {
        cambios << QString("%1(%2)").arg(arreglo).arg(indice);
    }
    void registrarFoco(const QString &) override {}
    void seleccionarCampo(int indice) override { seleccionados << indice; }
    void cerrarMenuEmergente() override {}
    bool firma(FirmaDocumento *) const override { return false; }
};

CampoActual campo(const QString &nombre, const QString &objeto, float superiorCm, float altoCm)
{
    CampoActual c;
    c.Campo = nombre;
    c.Titulo = nombre;
    c.Objeto = objeto;
    c.MLateral = twipsDeCentimetros(1);
    c.MSuperior = twipsDeCentimetros(superiorCm);
    c.TAncho = twipsDeCentimetros(6);
    c.TAlto = twipsDeCentimetros(altoCm);
    c.Tamano = "50";
    c.Requerido = true;
    c.Activo = true;
    return c;
}

bool conMano(const QWidget *w)
{
    return w->testAttribute(Qt::WA_SetCursor) &&
           w->cursor().pixmap().toImage() == ui::Iconos::cursor().pixmap().toImage();
}

} // namespace

class TstAnfitrionDiseno : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titulosCubrenElCampo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("diseno");
        QTest::newRow("diseño") << kVentanaDiseno << true;
        QTest::newRow("editor") << "APLwDocumentos" << false;
        // The comparison is exact.
        QTest::newRow("minúsculas") << "aplwdocumentosadmin" << false;
    }

    void titulosCubrenElCampo()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, diseno);
        AnfitrionDisenoPrueba anfitrion;
        anfitrion.nombre = nombre;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        // The design builder hands its grid rows by row number.
        QVERIFY(pagina.construirFila(2, campo("Motivo", "TXTCT", 2, 1.5f)));
        QVERIFY(pagina.construirFila(5, campo("Dolor", "NUMIN", 5, 1)));
        pagina.terminarPagina();
        for (int i : {2, 5}) {
            auto *titulo = pagina.control<QLabel>("DocumentoOBJ_TTL", i);
            QVERIFY(titulo);
            const double alto =
                pagina.control<QWidget>("DocumentoOBJ_MCO", i)
                    ? PaginaCampos::rectTwips(pagina.control<QWidget>("DocumentoOBJ_MCO", i)).Alto
                    : 0;
            QVERIFY(qAbs(PaginaCampos::rectTwips(titulo).Alto - (diseno ? alto + 315 : 300)) <
                    0.001);
            QCOMPARE(conMano(titulo), diseno);
        }
        // The date stamp's title never takes the hand.
        QVERIFY(!conMano(pagina.control<QWidget>("DocumentoOBJ_TTL", 0)));
        QVERIFY(!pagina.control<QWidget>("DocumentoOBJ_TTL", 1));
        QCOMPARE(pagina.indices("DocumentoOBJ_TXT"), (QList<int>{0, 2}));
    }

    void clicEnTituloSelecciona()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(3, campo("Motivo", "TXTCT", 2, 1)));
        pagina.terminarPagina();
        QTest::mouseClick(pagina.control<QWidget>("DocumentoOBJ_TTL", 3), Qt::LeftButton);
        QCOMPARE(anfitrion.seleccionados, QList<int>{3});

        anfitrion.nombre = "APLwDocumentos";
        QTest::mouseClick(pagina.control<QWidget>("DocumentoOBJ_TTL", 3), Qt::LeftButton);
        QCOMPARE(anfitrion.seleccionados, QList<int>{3});
    }

    void sinBloqueDeFirma()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        QVERIFY(!pagina.DocumentoPAGFirmaFRM);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(1, campo("Motivo", "TXTCT", 2, 1)));
        pagina.terminarPagina();
        // 2 cm + 435 + 1 cm - 180 for the box, then 600.
        QCOMPARE(pagina.altoTwips(), qRound(3 * 566.92914 + 255 + 600));
    }

    void elementoRepetidoFalla()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        QVERIFY(pagina.construirFila(1, campo("Motivo", "TXTCT", 2, 1)));
        QVERIFY(!pagina.construirFila(1, campo("Otra", "TXTCT", 4, 1)));
        QCOMPARE(pagina.ultimoError(), QString("El control DocumentoOBJ_TTL(1) ya está cargado."));
        QCOMPARE(pagina.control<QLabel>("DocumentoOBJ_TTL", 1)->text(), QString("Motivo"));
    }

    void cambiosDelUsuario()
    {
        AnfitrionDisenoPrueba anfitrion;
        PaginaCampos pagina(anfitrion);
        pagina.iniciarPagina();
        CampoActual c = campo("Motivo", "TXTCT", 2, 1);
        c.DatosPREDET = "inicial";
        QVERIFY(pagina.construirFila(1, c));
        pagina.terminarPagina();
        QVERIFY(anfitrion.cambios.isEmpty()); // the loader's own value is no change
        pagina.control<QLineEdit>("DocumentoOBJ_TXT", 1)->setText("otro");
        QCOMPARE(anfitrion.cambios, QStringList{"DocumentoOBJ_TXT(1)"});
    }
};

QTEST_MAIN(TstAnfitrionDiseno)
#include "tst_anfitriondiseno.moc"
