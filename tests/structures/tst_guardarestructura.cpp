#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/GuardarEstructura.h"

#include <QSqlField>
#include <QTest>

#include <limits>

#include <memory>

using namespace structures;

Q_DECLARE_METATYPE(QVector<structures::CampoRegistro>)

namespace
{

CampoRegistro campo(const QString &nombre, const QString &objeto, const QString &tamano = "50")
{
    CampoRegistro r;
    r.Campo = nombre;
    r.Titulo = "Título de " + nombre;
    r.Objeto = objeto;
    r.Tamano = tamano;
    r.MLateral = 2.5f;
    r.MSuperior = 1;
    r.TAncho = 5.25f;
    r.TAlto = 0.8f;
    r.Activo = true;
    return r;
}

QVector<CampoRegistro> tresCampos()
{
    CampoRegistro a = campo("Motivo", "TXTCT", "100");
    a.Requerido = true;
    a.DatosPREDET = "Control";
    a.DatosCONFIG = "";
    CampoRegistro b = campo("Peso", "NUMIN", "Entero (-32.768 a 32.767 )");
    b.DatosPREDET = "0";
    b.DatosCONFIG = "INC:1;MIN:0;MAX:300";
    b.Formato = "0,00";
    CampoRegistro c = campo("Fuma", "OSINO", "");
    c.Activo = false;
    return {a, b, c};
}

} // namespace

class TstGuardarEstructura : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    QString cadena() const { return m_clinica->cadenaDatos(); }

    // Every row of both structure tables and the store's tables, as text.
    QStringList foto() const
    {
        QStringList r;
        data::Conexion c(cadena());
        for (const char *sql :
             {"SELECT Documento, Titulo, Activo FROM EstructuraDocumentos ORDER BY Documento",
              "SELECT Documento, Orden, Campo, Titulo, Objeto, MLateral, Datos, Requerido, Activo "
              "FROM EstructuraDocumentosD ORDER BY Documento, Orden"}) {
            const data::ResultadoBd q = c.consultar(sql);
            for (const QSqlRecord &f : q.filas) {
                QStringList valores;
                for (int i = 0; i < f.count(); ++i)
                    valores << f.value(i).toString();
                r << valores.join('|');
            }
        }
        QStringList tablas = c.db().tables();
        for (QString &t : tablas)
            t = t.toLower();
        tablas.sort();
        return r << tablas;
    }

    // Makes the store refuse the second field row of any save.
    void fallarSegundaFila(bool activo)
    {
        if (ClinicaPrueba::enPostgresql()) {
            if (activo) {
                QVERIFY(m_clinica->ejecutar(
                    "CREATE FUNCTION falla() RETURNS trigger AS $$ BEGIN IF NEW.Orden = 2 THEN "
                    "RAISE EXCEPTION 'falla'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
                QVERIFY(m_clinica->ejecutar("CREATE TRIGGER falla BEFORE INSERT ON "
                                            "EstructuraDocumentosD FOR EACH ROW EXECUTE "
                                            "FUNCTION falla()"));
            } else {
                QVERIFY(m_clinica->ejecutar("DROP TRIGGER falla ON EstructuraDocumentosD"));
                QVERIFY(m_clinica->ejecutar("DROP FUNCTION falla()"));
            }
        } else if (activo) {
            QVERIFY(m_clinica->ejecutar("CREATE TRIGGER falla BEFORE INSERT ON "
                                        "EstructuraDocumentosD WHEN NEW.Orden = 2 BEGIN SELECT "
                                        "RAISE(ABORT, 'falla'); END"));
        } else {
            QVERIFY(m_clinica->ejecutar("DROP TRIGGER falla"));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init()
    {
        data::Conexion c(cadena());
        for (const QString &t : c.db().tables())
            if (t.startsWith("documentoprueba", Qt::CaseInsensitive))
                QVERIFY(c.ejecutar("DROP TABLE " + c.identificador(t)).ok);
        QVERIFY(c.ejecutar("DELETE FROM EstructuraDocumentosD").ok);
        QVERIFY(c.ejecutar("DELETE FROM EstructuraDocumentos").ok);
    }

    void revisar_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QVector<CampoRegistro>>("campos");
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<bool>("incompleta");
        QTest::addColumn<QString>("mensaje");

        const QVector<CampoRegistro> bien = tresCampos();
        auto con = [&](int i, auto cambio) {
            QVector<CampoRegistro> c = bien;
            cambio(c[i]);
            return c;
        };
        auto rechazo = [](const QString &motivo, const QString &nombre) {
            return QString("¡Upps lo siento!, no se puede guardar el documento: %1 ('%2')")
                .arg(motivo, nombre);
        };
        QVector<CampoRegistro> muchos;
        for (int i = 1; i <= 255; ++i)
            muchos << campo(QString("c%1").arg(i), "TXTAM");

        QTest::newRow("correcta") << "DocumentoPrueba" << bien << true << false << QString();
        QTest::newRow("vacía") << "DocumentoPrueba" << QVector<CampoRegistro>() << true << false
                               << QString();
        QTest::newRow("254 campos")
            << "DocumentoPrueba" << muchos.mid(0, 254) << true << false << QString();
        QTest::newRow("255 campos") << "DocumentoPrueba" << muchos << true << false
                                    << rechazo("más de 254 campos", "DocumentoPrueba");
        QTest::newRow("255 campos guardada") << "DocumentoPrueba" << muchos << false << false
                                             << rechazo("más de 254 campos", "DocumentoPrueba");
        QTest::newRow("nombre con guion")
            << "Documento-X" << bien << true << false << rechazo("nombre no válido", "Documento-X");
        QTest::newRow("nombre largo")
            << "Documento" + QString(22, 'x') << bien << true << false
            << rechazo("nombre no válido", "Documento" + QString(22, 'x'));
        QTest::newRow("nombre acentuado") << "DocumentoNiño" << bien << true << false
                                          << rechazo("nombre no válido", "DocumentoNiño");
        QTest::newRow("reservado") << "DOCUMENTOSadjuntos" << bien << true << false
                                   << rechazo("nombre no válido", "DOCUMENTOSadjuntos");
        QTest::newRow("campo pegado")
            << "DocumentoPrueba" << con(1, [](CampoRegistro &r) { r.Campo = "x;DROP"; }) << true
            << false << rechazo("nombre no válido", "x;DROP");
        QTest::newRow("campo clave")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.Campo = "nohistoria"; }) << true
            << false << rechazo("nombre no válido", "nohistoria");
        QTest::newRow("campo de 21")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.Campo = QString(21, 'a'); })
            << true << false << rechazo("nombre no válido", QString(21, 'a'));
        QVector<CampoRegistro> repetido = bien;
        repetido[0].Campo = "cpoA";
        repetido[2].Campo = "CPOA";
        QTest::newRow("campo repetido")
            << "DocumentoPrueba" << repetido << true << false << rechazo("nombre repetido", "CPOA");
        QTest::newRow("tipo desconocido")
            << "DocumentoPrueba" << con(2, [](CampoRegistro &r) { r.Objeto = "Texto corto"; })
            << true << false << rechazo("tipo de campo desconocido", "Fuma");
        QTest::newRow("tipo antiguo guardado")
            << "DocumentoPrueba" << con(2, [](CampoRegistro &r) { r.Objeto = "Texto corto"; })
            << false << false << QString();
        QTest::newRow("tamaño vacío")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.Tamano = ""; }) << true << false
            << rechazo("tamaño no válido", "Motivo");
        QTest::newRow("tamaño ajeno")
            << "DocumentoPrueba" << con(1, [](CampoRegistro &r) { r.Tamano = "100"; }) << true
            << false << rechazo("tamaño no válido", "Peso");
        QTest::newRow("separador en configuración")
            << "DocumentoPrueba" << con(1, [](CampoRegistro &r) { r.DatosCONFIG = "a¶b"; }) << false
            << false << rechazo("contiene el carácter ¶", "Peso");
        QTest::newRow("separador en predeterminado")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.DatosPREDET = "¶"; }) << true
            << false << rechazo("contiene el carácter ¶", "Motivo");
        // A default no entry could store, on every save; what fits is kept.
        const QString largo = "el valor predeterminado es más largo que el tamaño del campo";
        const QString noCabe = "el valor predeterminado no cabe en el tamaño del campo";
        const auto predet = [&](int i, const QString &valor) {
            return con(i, [valor](CampoRegistro &r) { r.DatosPREDET = valor; });
        };
        QTest::newRow("texto más largo que su tamaño")
            << "DocumentoPrueba" << predet(0, QString(101, 'a')) << true << false
            << rechazo(largo, "Motivo");
        QTest::newRow("texto más largo guardada")
            << "DocumentoPrueba" << predet(0, QString(101, 'a')) << false << false
            << rechazo(largo, "Motivo");
        QTest::newRow("texto de su tamaño")
            << "DocumentoPrueba" << predet(0, QString(100, 'a')) << true << false << QString();
        QTest::newRow("escalonado fuera de su rango")
            << "DocumentoPrueba" << predet(1, "32768") << false << false << rechazo(noCabe, "Peso");
        QTest::newRow("escalonado con decimales")
            << "DocumentoPrueba" << predet(1, "1,5") << true << false << rechazo(noCabe, "Peso");
        QTest::newRow("escalonado en su rango")
            << "DocumentoPrueba" << predet(1, "-32768") << true << false << QString();
        QTest::newRow("número que no es número")
            << "DocumentoPrueba" << predet(1, "abc") << true << false << QString();
        QTest::newRow("número sin tamaño") << "DocumentoPrueba" << con(1, [](CampoRegistro &r) {
            r.Tamano.clear();
            r.DatosPREDET = "99999";
        }) << false << false << QString();
        QTest::newRow("largo de texto en otro tipo")
            << "DocumentoPrueba" << predet(2, QString(300, 'a')) << true << false << QString();
        QTest::newRow("incompleta") << "DocumentoPrueba" << bien << false << true
                                    << rechazo("no se leyeron todos los campos", "DocumentoPrueba");
    }

    void revisar()
    {
        QFETCH(QString, documento);
        QFETCH(QVector<CampoRegistro>, campos);
        QFETCH(bool, nueva);
        QFETCH(bool, incompleta);
        QFETCH(QString, mensaje);
        const RechazoGuardado r =
            revisarEstructura({documento, "Consulta", true}, campos, nueva, incompleta);
        QCOMPARE(r.hay() ? r.mensaje() : QString(), mensaje);
    }

    // What PostgreSQL would refuse with a raw error is refused first, alike
    // on both stores, and nothing is written.
    void valoresQueUnAlmacenNoGuarda_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("columna de sistema") << 0 << "Campo"
                                            << "xmin"
                                            << "nombre no válido";
        QTest::newRow("ctid") << 1 << "Campo"
                              << "CTID"
                              << "nombre no válido";
        QTest::newRow("tamaño largo sin lista")
            << 2 << "Tamano" << QString(51, 'x') << "tamaño no válido";
        QTest::newRow("título largo")
            << 0 << "Titulo" << QString(51, 'x') << "texto demasiado largo";
        QTest::newRow("posición enorme") << 1 << "MLateral"
                                         << "1e25"
                                         << "posición o tamaño fuera de rango";
        QTest::newRow("alto infinito") << 2 << "TAlto"
                                       << "inf"
                                       << "posición o tamaño fuera de rango";
        QTest::newRow("nulo en el título") << 0 << "Titulo" << QString("a") + QChar(0) + "b"
                                           << "contiene un carácter no válido";
        QTest::newRow("nulo en el predeterminado")
            << 0 << "DatosPREDET" << QString("x") + QChar(0) << "contiene un carácter no válido";
    }
    void valoresQueUnAlmacenNoGuarda()
    {
        QFETCH(int, fila);
        QFETCH(QString, columna);
        QFETCH(QString, valor);
        QFETCH(QString, motivo);
        QVector<CampoRegistro> campos = tresCampos();
        CampoRegistro &r = campos[fila];
        const QString nombre = columna == "Campo" ? valor : r.Campo;
        if (columna == "Campo")
            r.Campo = valor;
        else if (columna == "Tamano")
            r.Tamano = valor;
        else if (columna == "Titulo")
            r.Titulo = valor;
        else if (columna == "DatosPREDET")
            r.DatosPREDET = valor;
        else if (columna == "MLateral")
            r.MLateral = valor.toFloat();
        else
            r.TAlto = valor == "inf" ? std::numeric_limits<float>::infinity() : valor.toFloat();
        if (columna == "Tamano")
            r.Objeto = "FECHA"; // a kind without a size list
        const QStringList antes = foto();
        const ResultadoGuardado g =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true);
        QVERIFY(!g.ok);
        QVERIFY2(!g.error.hayError(), qPrintable(g.error.descripcion));
        QCOMPARE(g.rechazo.motivo, motivo);
        QCOMPARE(g.rechazo.nombre, nombre);
        QCOMPARE(foto(), antes);
    }

    void primerGuardado()
    {
        const QVector<CampoRegistro> campos = tresCampos();
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion + r.rechazo.mensaje()));

        data::Conexion c(cadena());
        data::ResultadoBd q =
            c.consultar("SELECT Documento, Titulo, Activo FROM EstructuraDocumentos");
        QCOMPARE(q.filas.size(), 1);
        QCOMPARE(q.valor(0, "Titulo").toString(), QString("Consulta"));
        QVERIFY(q.valor(0, "Activo").toBool());
        q = c.consultar("SELECT Orden, Campo, MLateral, TAncho, TAlto, Datos, Requerido, Activo, "
                        "Formato, Tamaño FROM EstructuraDocumentosD WHERE Documento = ? ORDER BY "
                        "Orden",
                        {"DocumentoPrueba"});
        QCOMPARE(q.filas.size(), 3);
        const QStringList nombres = {"Motivo", "Peso", "Fuma"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(q.valor(i, "Orden").toInt(), i + 1);
            QCOMPARE(q.valor(i, "Campo").toString(), nombres.at(i));
            QCOMPARE(q.valor(i, "MLateral").toString(), QString("2,5"));
            QCOMPARE(q.valor(i, "TAlto").toString(), QString("0,8"));
        }
        QCOMPARE(q.valor(0, "Requerido").toString(), QString("1"));
        QCOMPARE(q.valor(1, "Requerido").toString(), QString("0"));
        QCOMPARE(q.valor(0, "Datos").toString(), QString("ZUV5¶Control¶"));
        QCOMPARE(q.valor(1, "Datos").toString(), QString("ZUV5¶0¶INC:1;MIN:0;MAX:300"));
        QCOMPARE(q.valor(1, "Formato").toString(), QString("0,00"));
        QCOMPARE(q.valor(1, "Tamaño").toString(), QString("Entero (-32.768 a 32.767 )"));
        QVERIFY(q.valor(0, "Activo").toBool());
        QVERIFY(!q.valor(2, "Activo").toBool());

        const QSqlRecord columnas = c.db().record(c.identificador("DocumentoPrueba"));
        QStringList hay;
        for (int i = 0; i < columnas.count(); ++i)
            hay << columnas.fieldName(i).toLower();
        QCOMPARE(hay, (QStringList{"nohistoria", "nodocumento", "motivo", "peso", "fuma"}));
    }

    void guardadoPosterior()
    {
        QVector<CampoRegistro> campos = tresCampos();
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true).ok);
        std::swap(campos[0], campos[2]);
        campos[1].Titulo = "Peso en kg";
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta 2", false}, campos, false);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion + r.rechazo.mensaje()));
        const data::ResultadoBd q = data::Bd::consultar(
            cadena(), "SELECT Campo, Titulo FROM EstructuraDocumentosD ORDER BY Orden");
        QCOMPARE(q.filas.size(), 3);
        QCOMPARE(q.valor(0, "Campo").toString(), QString("Fuma"));
        QCOMPARE(q.valor(1, "Titulo").toString(), QString("Peso en kg"));
        QCOMPARE(q.valor(2, "Campo").toString(), QString("Motivo"));
        const data::ResultadoBd e =
            data::Bd::consultar(cadena(), "SELECT Titulo, Activo FROM EstructuraDocumentos");
        QCOMPARE(e.valor(0, "Titulo").toString(), QString("Consulta 2"));
        QVERIFY(!e.valor(0, "Activo").toBool());
    }

    void falloDeshaceTodo()
    {
        // A stored structure beside the one that fails.
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPruebaA", "Otra", true}, tresCampos(), true).ok);
        const QStringList antes = foto();
        fallarSegundaFila(true);
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPruebaB", "Consulta", true}, tresCampos(), true);
        fallarSegundaFila(false);
        QVERIFY(!r.ok);
        QVERIFY(!r.rechazo.hay());
        QVERIFY(r.error.hayError());
        QVERIFY(r.error.detalle.startsWith("INSERT INTO EstructuraDocumentosD"));
        QCOMPARE(foto(), antes);
    }

    void falloPosteriorConservaFilas()
    {
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, tresCampos(), true)
                .ok);
        const QStringList antes = foto();
        QVector<CampoRegistro> campos = tresCampos();
        campos[0].Titulo = "Cambiado";
        fallarSegundaFila(true);
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Nuevo título", true}, campos, false);
        fallarSegundaFila(false);
        QVERIFY(!r.ok);
        QCOMPARE(foto(), antes);
    }

    // Structures whose entries could never be stored: a field off the page or
    // calculated fields that read each other. Hidden fields hold nothing up.
    void sinEntradasPosibles_data()
    {
        QTest::addColumn<QVector<CampoRegistro>>("campos");
        QTest::addColumn<QString>("mensaje");
        const QString fuera = "¡Upps lo siento!, no se puede guardar el documento: el campo queda "
                              "fuera de la página (el margen lateral más el ancho no pueden pasar "
                              "de 20,0 cm) ('%1')";
        auto cambiado = [](int i, auto cambio) {
            QVector<CampoRegistro> c = tresCampos();
            cambio(c[i]);
            return c;
        };
        auto calculado = [](const QString &nombre, const QString &formula, bool activo = true) {
            CampoRegistro r = campo(nombre, "CPOCA", "");
            r.DatosPREDET = "0";
            r.DatosCONFIG = formula;
            r.Activo = activo;
            return r;
        };
        QTest::newRow("lateral a 30 cm")
            << cambiado(0, [](CampoRegistro &r) { r.MLateral = 30; }) << fuera.arg("Motivo");
        QTest::newRow("pasa el borde")
            << cambiado(1, [](CampoRegistro &r) { r.MLateral = 14.8f; }) << fuera.arg("Peso");
        QTest::newRow("hasta el borde")
            << cambiado(1, [](CampoRegistro &r) { r.MLateral = 14.7f; }) << QString();
        QTest::newRow("superior negativo")
            << cambiado(0, [](CampoRegistro &r) { r.MSuperior = -0.1f; }) << fuera.arg("Motivo");
        QTest::newRow("lateral negativo")
            << cambiado(1, [](CampoRegistro &r) { r.MLateral = -1; }) << fuera.arg("Peso");
        QTest::newRow("oculto fuera")
            << cambiado(2, [](CampoRegistro &r) { r.MLateral = 30; }) << QString();
        QTest::newRow("se leen entre sí")
            << (tresCampos() << calculado("cpo1", "[cpo2]+1") << calculado("cpo2", "[cpo1]+1"))
            << "¡Upps lo siento!, no se puede guardar el documento: los campos calculados se leen "
               "entre sí ('cpo1, cpo2')";
        QTest::newRow("ciclo de tres")
            << (tresCampos() << calculado("cpoA", "[cpoB]*2") << calculado("cpoT", "[Peso]+1")
                             << calculado("cpoB", "[cpoC]+[cpoT]") << calculado("cpoC", "([cpoA])"))
            << "¡Upps lo siento!, no se puede guardar el documento: los campos calculados se leen "
               "entre sí ('cpoA, cpoB, cpoC')";
        QTest::newRow("en cadena")
            << (tresCampos() << calculado("cpo1", "[cpo2]+1") << calculado("cpo2", "[Peso]*2"))
            << QString();
        QTest::newRow("ciclo por un campo oculto")
            << (tresCampos() << calculado("cpo1", "[cpo2]+1")
                             << calculado("cpo2", "[cpo1]+1", false))
            << QString();
    }

    void sinEntradasPosibles()
    {
        QFETCH(QVector<CampoRegistro>, campos);
        QFETCH(QString, mensaje);
        const QStringList antes = foto();
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true);
        QVERIFY2(!r.error.hayError(), qPrintable(r.error.descripcion));
        if (mensaje.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.rechazo.mensaje()));
            return;
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.rechazo.mensaje(), mensaje);
        QCOMPARE(foto(), antes);
    }

    void rechazosSinEscribir_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("homónimo en otras letras")
            << "documentopruebaA"
            << "Nueva" << true
            << "¡Upps lo siento!, no se puede guardar el documento: nombre repetido "
               "('documentopruebaA')";
        QTest::newRow("nombre de una tabla")
            << "Documentos"
            << "Nueva" << true
            << "¡Upps lo siento!, no se puede guardar el documento: nombre no válido "
               "('Documentos')";
        QTest::newRow("tabla del almacén") << "Pacientes"
                                           << "Nueva" << true
                                           << "¡Upps lo siento!, no se puede guardar el "
                                              "documento: nombre repetido ('Pacientes')";
        QTest::newRow("título de otra, nueva")
            << "DocumentoPruebaB"
            << "OTRA consulta" << true
            << "¡Upps lo siento!, no se puede guardar el documento: título repetido ('OTRA "
               "consulta')";
        QTest::newRow("título de otra, guardada")
            << "DocumentoPruebaC"
            << "otra Consulta" << false
            << "¡Upps lo siento!, no se puede guardar el documento: título repetido ('otra "
               "Consulta')";
    }

    void rechazosSinEscribir()
    {
        QFETCH(QString, documento);
        QFETCH(QString, titulo);
        QFETCH(bool, nueva);
        QFETCH(QString, mensaje);
        QVERIFY(guardarEstructura(cadena(), {"DocumentoPruebaA", "Otra consulta", true},
                                  tresCampos(), true)
                    .ok);
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPruebaC", "Tercera", true}, tresCampos(), true)
                .ok);
        const QStringList antes = foto();
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {documento, titulo, true}, tresCampos(), nueva);
        QVERIFY(!r.ok);
        QCOMPARE(r.rechazo.mensaje(), mensaje);
        QCOMPARE(foto(), antes);
    }

    void almacenNoDistingueMayusculas_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("nombre") << "documentopruebaa"
                                << "Otro";
        QTest::newRow("título") << "DocumentoPruebaB"
                                << "CONSULTA";
    }

    void almacenNoDistingueMayusculas()
    {
        QFETCH(QString, documento);
        QFETCH(QString, titulo);
        QVERIFY(m_clinica->ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                                    "VALUES (?, ?, ?)",
                                    {"DocumentoPruebaA", "Consulta", true}));
        const data::ResultadoBd r = data::Bd::ejecutar(
            cadena(),
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {documento, titulo, true});
        QVERIFY(!r.ok);
    }

    void suTituloNoEsRepetido()
    {
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, tresCampos(), true)
                .ok);
        const Repetido propio = buscarRepetido(cadena(), "Titulo", "CONSULTA", "documentoprueba");
        QVERIFY(propio.ok);
        QCOMPARE(propio.encontrado, QString());
        const Repetido otro = buscarRepetido(cadena(), "Titulo", "CONSULTA", QString());
        QCOMPARE(otro.encontrado, QString("DocumentoPrueba"));
        QCOMPARE(
            guardarEstructura(cadena(), {"DocumentoPrueba", "consulta", true}, tresCampos(), false)
                .ok,
            true);
    }
};

QTEST_MAIN(TstGuardarEstructura)
#include "tst_guardarestructura.moc"
