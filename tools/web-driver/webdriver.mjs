// A W3C WebDriver client: starts a driver program on a free port of 127.0.0.1 and sends it
// commands.
import { spawn } from "node:child_process";
import net from "node:net";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts `executable` (its name in errors: `name`) with `env`, once it answers. Resolves to
// { call(method, path, body) -> the answer's value, stop() }; call() throws the driver's error.
// `cleanUp` runs at stop() and when this process exits.
export async function startWebDriver(name, executable, env, cleanUp = () => {}) {
  const port = await freePort();
  const driver = spawn(executable, [`--port=${port}`], { env, stdio: "ignore" });
  // Also when the driver's caller exits at once (its errors do).
  const stop = () => {
    driver.kill();
    cleanUp();
  };
  process.on("exit", stop);
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${name} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }
  // The driver takes a moment to listen.
  for (let tries = 0; ; tries += 1) {
    try {
      await call("GET", "/status");
      return { call, stop };
    } catch (error) {
      if (tries > 200 || driver.exitCode !== null) {
        stop();
        throw new Error(`${name} did not start: ${error.message}`);
      }
      await sleep(50);
    }
  }
}
